#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/value.h"
#include "tables/field.h"

// Values as a record stores them.

namespace voltarix {

inline constexpr int kDateLength = 8;
inline constexpr int kMemoLength = 10;
inline constexpr int kBinaryMemoLength = 4;

/// Of any field but a memo.
Value decode_field(const Field& field, std::string_view bytes);

/// Of any field but a memo. Throws for a value of the wrong type and for a number that does not fit.
std::string encode_field(const Field& field, const Value& value);

/// The block that a memo field points to, 0 for none; nothing when the bytes are no block number.
std::optional<std::uint32_t> decode_memo_block(const Field& field, std::string_view bytes);
std::string encode_memo_block(const Field& field, std::uint32_t block);

}  // namespace voltarix
