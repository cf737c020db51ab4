#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace voltarix {

/// A record in memory.
struct Record {
  /// The first byte of a record tells whether it is deleted and whether the rest is encrypted.
  static constexpr char flag(bool deleted, bool encrypted) {
    if (encrypted) return deleted ? '-' : '+';
    return deleted ? '*' : ' ';
  }
  static constexpr bool means_deleted(char byte) {
    return byte == flag(true, false) || byte == flag(true, true);
  }

  bool deleted() const { return means_deleted(bytes.front()); }

  /// Still encrypted, for want of the right password.
  bool sealed() const { return bytes.front() == flag(deleted(), true); }

  std::uint32_t number = 0;
  std::string bytes{};
  std::map<std::size_t, std::string> new_memos{};  ///< By field index: texts not yet in the memo file.
};

}  // namespace voltarix
