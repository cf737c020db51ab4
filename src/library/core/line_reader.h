#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>

namespace voltarix {

inline constexpr std::size_t kDefaultLineLength = 128;

/// The next line of an open file without its CR LF; nothing at the end of the file. A line longer than `nMax`
/// comes in pieces of that length, one a call.
std::optional<std::string> FREADLINE(HANDLE nHandle, std::size_t nMax = kDefaultLineLength);

}  // namespace voltarix
