#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tables/commands.h"

// Tables that several programs share. A conflict with another program never fails an operation: it is waited
// out, without a time limit, under the wait box. A wait box that was open shows again afterwards.

namespace voltarix {

/// Opens a table like DBUSEAREA and gives it the table password if it is one that gets it. While it waits,
/// the active window is disabled and window messages are served.
void DBOPEN(const std::string& cFile, const UseOptions& options = {});

/// Locks the current record, or with `lRecord` false the whole table. The first three seconds of a wait are
/// silent. The caller releases the lock with DBUNLOCK.
void DBLOCK(bool lRecord);

/// Appends a blank record under the file lock and leaves it current and locked, for the caller to DBUNLOCK.
void DBAPP();

/// Deletes the current record under the file lock, moves to the one after it and releases every lock.
void DBDEL(bool lCommit = true);

/// Asks the user, tests the disk and deletes the current record. True when it was deleted.
bool DELREC();

/// True when the table file exists and some program, this one included, has it open.
bool NETUSED(const std::string& cFile);

/// Sets the password that DBOPEN gives to tables (empty: none), and returns the one in force. With `aTables`,
/// only a table gets it whose file name, as DBOPEN is given it but without the folder, begins one of them.
std::string SETPASSWORD(const std::optional<std::string>& cPassword = std::nullopt,
                        std::vector<std::string> aTables = {});

}  // namespace voltarix
