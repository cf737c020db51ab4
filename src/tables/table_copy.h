#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "tables/table_file.h"

namespace voltarix {

/// Creates the table `name` with the fields, the password and these records of `source`, and waits until it
/// is on disk. When that fails, nothing of it is left.
HeldTable copy_table(TableFile& source, std::span<const std::uint32_t> records, const std::string& name);

}  // namespace voltarix
