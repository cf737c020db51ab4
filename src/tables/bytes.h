#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace voltarix {

/// An unsigned number of up to 8 bytes at a fixed place of a header or page.
struct Slot {
  enum Order { kLittleEndian, kBigEndian };

  std::size_t offset = 0;
  std::size_t size = 0;
  Order order = kLittleEndian;

  std::uint64_t get_wide(std::string_view bytes) const {
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < size; ++i) {
      number |= std::uint64_t{static_cast<unsigned char>(bytes[place(i)])} << (8 * i);
    }
    return number;
  }

  std::uint32_t get(std::string_view bytes) const { return static_cast<std::uint32_t>(get_wide(bytes)); }

  void put(std::span<char> bytes, std::uint64_t number) const {
    for (std::size_t i = 0; i < size; ++i) bytes[place(i)] = static_cast<char>(number >> (8 * i));
  }

  /// The slot's own bytes.
  std::string_view in(std::string_view bytes) const { return bytes.substr(offset, size); }

  constexpr std::size_t end() const { return offset + size; }

 private:
  std::size_t place(std::size_t significance) const {
    return offset + (order == kLittleEndian ? significance : size - 1 - significance);
  }
};

/// `bytes` without the `fill` bytes that end it.
inline std::string_view without_trailing(std::string_view bytes, char fill) {
  return bytes.substr(0, bytes.find_last_not_of(fill) + 1);
}

/// The text before the first zero byte.
inline std::string_view until_zero(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

}  // namespace voltarix
