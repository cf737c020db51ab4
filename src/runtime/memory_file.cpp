#include "runtime/memory_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "runtime/error.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

/// What stands before each value. A text follows it with a closing NUL; a number, a date or a date-time as a
/// double (the last two as Julian days); a logical as one byte.
struct Header {
  std::array<char, 11> name;  ///< Up to ten characters and a NUL.
  std::uint8_t type;          ///< The type letter with the top bit set.
  std::array<char, 4> mark;   ///< Spare in the layout; kLongNameMark when the name goes on in `name_rest`.
  std::uint8_t width;         ///< For a text, the low byte of its size.
  std::uint8_t decimals;      ///< For a text, the high byte of its size.
  /// Spare too. Without it, two variables whose names differ only after ten characters would become one.
  std::array<char, 14> name_rest;
};
static_assert(sizeof(Header) == 32 && std::endian::native == std::endian::little);

constexpr std::array kLongNameMark{'M', 'O', 'R', 'E'};
constexpr std::size_t kShortName = 10;
constexpr std::size_t kLongestName = kShortName + sizeof(Header::name_rest);
constexpr std::size_t kLongestText = 0xFFFE;
constexpr std::uint8_t kTypeBit = 0x80;
constexpr char kEndOfFile = '\x1A';

template <typename T>
std::string bytes_of(const T& object) {
  const auto bytes = std::bit_cast<std::array<char, sizeof(T)>>(object);
  return {bytes.begin(), bytes.end()};
}

template <typename T>
T object_at(std::string_view bytes) {
  T object{};
  std::memcpy(&object, bytes.data(), sizeof(T));
  return object;
}

template <std::size_t Size>
std::string up_to_nul(const std::array<char, Size>& characters) {
  return {characters.begin(), std::ranges::find(characters, '\0')};
}

std::uint8_t clamped_byte(int number) { return static_cast<std::uint8_t>(std::clamp(number, 0, UINT8_MAX)); }

std::string encode_variable(std::string_view name, const Value& value) {
  if (name.size() > kLongestName || (value.is_text() && value.text().size() > kLongestText)) {
    raise_error(base_error(gen_code::kLimit, sub_code::kMemoryFile, name));
  }
  Header header{};
  name.copy(header.name.data(), kShortName);
  if (name.size() > kShortName) {
    header.mark = kLongNameMark;
    name.copy(header.name_rest.data(), header.name_rest.size(), kShortName);
  }
  header.type = static_cast<std::uint8_t>((value.is_text() ? 'C' : VALTYPE(value)) | kTypeBit);
  header.width = 1;
  if (value.is_text()) {
    const std::size_t size = value.text().size() + 1;
    header.width = static_cast<std::uint8_t>(size);
    header.decimals = static_cast<std::uint8_t>(size >> 8U);
    return bytes_of(header) + value.text() + '\0';
  }
  if (value.is_number()) {
    header.width = clamped_byte(value.shaped_number().full_width());
    header.decimals = clamped_byte(value.shaped_number().decimals);
    return bytes_of(header) + bytes_of(value.number());
  }
  if (value.is_logical()) return bytes_of(header) + bytes_of(value.logical());
  return bytes_of(header) + bytes_of(value.date_time().julian());
}

char type_of(const Header& header) { return static_cast<char>(header.type & ~kTypeBit); }

std::size_t data_size(const Header& header) {
  if (type_of(header) == 'C') return header.width + (std::size_t{header.decimals} << 8U);
  return type_of(header) == 'L' ? 1 : sizeof(double);
}

/// NIL for an unknown type, and for a number that no program holds: an infinity or a NaN, which has no place
/// in an order.
Value decode_value(const Header& header, std::string_view data) {
  switch (type_of(header)) {
    case 'C':
      return data.substr(0, data.size() - 1);
    case 'N': {
      const auto number = object_at<double>(data);
      if (!std::isfinite(number)) return {};
      return Number{.value = number, .width = header.width, .decimals = header.decimals};
    }
    case 'D':
      return DateTime::from_julian(object_at<double>(data)).date;
    case 'T':
      return DateTime::from_julian(object_at<double>(data));
    case 'L':
      return data[0] != '\0';
    default:
      return {};
  }
}

std::string decode_name(const Header& header) {
  std::string name = up_to_nul(header.name).substr(0, kShortName);
  if (name.size() == kShortName && header.mark == kLongNameMark) name += up_to_nul(header.name_rest);
  return UPPER(name);
}

}  // namespace

std::string encode_memory_file(const Variables& variables) {
  std::string bytes;
  for (const auto& [name, value] : variables) {
    if (!value.is_nil()) bytes += encode_variable(name, value);
  }
  return bytes + kEndOfFile;
}

std::optional<Variables> decode_memory_file(std::string_view bytes) {
  Variables variables;
  while (!bytes.empty() && bytes.front() != kEndOfFile) {
    if (bytes.size() < sizeof(Header)) return std::nullopt;
    const auto header = object_at<Header>(bytes);
    bytes.remove_prefix(sizeof(Header));
    const std::size_t size = data_size(header);
    if (size > bytes.size()) return std::nullopt;
    const std::string name = decode_name(header);
    Value value = decode_value(header, bytes.substr(0, size));
    if (name.empty() || value.is_nil()) return std::nullopt;
    variables[name] = std::move(value);
    bytes.remove_prefix(size);
  }
  return variables;
}

}  // namespace voltarix
