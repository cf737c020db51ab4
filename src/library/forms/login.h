#pragma once

#include <optional>

namespace voltarix {

/// Opens the user context: the user id, a private work folder and the access variables.
///
/// Without an argument, or while "USER.USR" exists, nothing is asked. With false a dialog asks for the user
/// id; with true also for the password, and both are checked against the table USERS, which is opened in the
/// selected work area. After a dialog the user gets a memory file of the "USR_" variables, unless there is
/// one.
///
/// The program ends when the dialog is cancelled, when USERS is missing or empty, and when a memory file
/// cannot be saved. A work folder that cannot be made raises the file error.
void USER(std::optional<bool> lCheckPasswd = std::nullopt);

}  // namespace voltarix
