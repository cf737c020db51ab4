/*
 * Converts single field values to and from the bytes of a record, by the type letter of the field.
 * Memo fields have their own pair of functions, since a record holds only the number of the block
 * where the text begins, as digits or as a 4-byte number.
 */
#include "tables/field_codec.h"

#include <charconv>

#include "runtime/text.h"
#include "tables/bytes.h"
#include "tables/table_error.h"

namespace voltarix {
namespace {

constexpr Slot kBinaryBlock{0, kBinaryMemoLength};

std::size_t length_of(const Field& field) { return static_cast<std::size_t>(field.length); }

std::string encode_number(const Field& field, double number) {
  const std::string digits = decimal_text(number, field.decimals);
  // A number is never cut to fit: 123.45 needs 6 places and is refused by a field of length 5 with
  // 2 decimals.
  if (digits.empty() || digits.size() > length_of(field)) throw TableError(Fault::kDataWidth, field.name);
  return PADL(digits, length_of(field));
}

}  // namespace

Value decode_field(const Field& field, std::string_view bytes) {
  switch (field.type) {
    case 'N':
      return Number{.value = VAL(bytes), .width = field.length, .decimals = field.decimals};
    case 'D':
      return STOD(bytes);
    case 'L':
      // A blank or any other letter counts as false.
      return UPPER(bytes.front()) == 'T' || UPPER(bytes.front()) == 'Y';
    default:
      return bytes;
  }
}

std::string encode_field(const Field& field, const Value& value) {
  if (field.type == 'C' && value.is_text()) return PADR(value.text(), length_of(field));
  if (field.type == 'N' && value.is_number()) return encode_number(field, value.number());
  if (field.type == 'D' && (value.is_date() || value.is_date_time())) return DTOS(value.date());
  if (field.type == 'L' && value.is_logical()) return value.logical() ? "T" : "F";
  throw TableError(Fault::kDataType, field.name);
}

std::optional<std::uint32_t> decode_memo_block(const Field& field, std::string_view bytes) {
  if (field.length == kBinaryMemoLength) return kBinaryBlock.get(bytes);
  const std::string digits = ALLTRIM(until_zero(bytes));
  if (digits.empty()) return 0;
  std::uint32_t block = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), block);
  // The digits must run to the end and fit 32 bits, so 12X is refused although it starts with a
  // number.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return block;
}

std::string encode_memo_block(const Field& field, std::uint32_t block) {
  // Block 12 becomes eight spaces and 12 in a field of 10 bytes.
  if (field.length != kBinaryMemoLength)
    return PADL(block == 0 ? "" : std::to_string(block), length_of(field));
  std::string bytes(kBinaryBlock.size, '\0');
  kBinaryBlock.put(bytes, block);
  return bytes;
}

}  // namespace voltarix
