#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/error.h"

namespace voltarix {

/// Installs the error handler. Disk, file and OLE troubles get a message and a BREAK; a division by zero
/// gives 0; a table or an append lock that another program holds sets NETERR. Any other error is reported,
/// with the offer to mail the report, and ends the program.
void ERRORSYS();

/// Deals with an error after which the operation goes on, a division by zero or a conflict with another
/// program, and gives the handler's answer to it. Nothing for any other error.
std::optional<Value> harmless_error_answer(const Error& error);

/// The "mailto:" link that sends `report`, in which ";" is a line break, about the executable `program`.
std::string error_mail_link(std::string_view program, std::string_view report);

}  // namespace voltarix
