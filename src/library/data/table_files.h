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

}  // namespace voltarix
