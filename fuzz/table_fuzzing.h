#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace voltarix {

/// Puts the input in the place of one file of a small, sound table ("T.DBF", "T.FPT" or "T.CDX"), and then
/// reads and changes the table in every way. The only way out of a command besides success is the runtime's
/// error.
void use_table_with(const std::string& file, const std::uint8_t* data, std::size_t size);

}  // namespace voltarix
