#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "library/core/disks.h"
#include "tables/field.h"

namespace voltarix {

/// Creates a table like DBCREATE. BREAKs after a message when its drive is not ready or has less than
/// `nBytes` free.
void DBGEN(const std::string& cFile, const std::vector<Field>& aStruct,
           std::uint64_t nBytes = kDefaultFreeBytes);

/// Closes the selected work area, or that of an alias, and erases its view bag. The selected work area stays.
/// With no such table open nothing happens.
void DBCLOSE();
void DBCLOSE(const std::string& cAlias);

/// Removes every record of the selected table, which must be open for exclusive use. Its bags, its current
/// order and that order's scope stay.
void DBZAP();

/// The number after the last CODICE, in record order, that is not empty: ten characters, right-aligned. With
/// `lLock` the table stays locked until the caller's DBUNLOCK, so that nobody else gets the same code before
/// it is stored. Without, every lock of the work area is released. The order and the record stay current.
std::string NEXTCODE(bool lLock = true);

/// The rows of the current order within its scope. With `lFirstOrder`, those of the first order within that
/// same scope, which the first order then keeps.
int TOTREC(bool lFirstOrder = true);

// Each of these takes one file, named in full: no extension is added, and memo file and bags stay as they
// are.

/// Also true while a pack has the file set aside, or the caller might create an empty table in its place.
bool ISTABLE(const std::string& cFile);

/// Also keeps a table that a crashed pack has set aside from coming back.
bool DELETETABLE(const std::string& cFile);

/// Overwrites an existing target.
bool COPYTABLE(const std::string& cFrom, const std::string& cTo);

/// Fails when the target exists.
bool MOVETABLE(const std::string& cFrom, const std::string& cTo);

}  // namespace voltarix
