#include "library/core/line_reader.h"

#include <algorithm>
#include <string_view>

namespace voltarix {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

/// How many bytes at the front of `rest` end a line.
std::size_t line_end_length(std::string_view rest) {
  if (rest.starts_with(kLineEnd)) return kLineEnd.size();
  return rest.starts_with('\r') ? 1 : 0;
}

}  // namespace

std::optional<std::string> FREADLINE(HANDLE nHandle, std::size_t nMax) {
  if (nMax == 0) return std::nullopt;
  // Reading past the limit finds the end of a line that just fits.
  std::string bytes(nMax + kLineEnd.size(), '\0');
  DWORD count = 0;
  if (!ReadFile(nHandle, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) || count == 0) {
    return std::nullopt;
  }
  bytes.resize(count);

  const std::size_t length = std::min({bytes.find('\r'), bytes.size(), nMax});
  const std::size_t used = length + line_end_length(std::string_view(bytes).substr(length));
  SetFilePointer(nHandle, -static_cast<LONG>(count - used), nullptr, FILE_CURRENT);
  bytes.resize(length);
  return bytes;
}

}  // namespace voltarix
