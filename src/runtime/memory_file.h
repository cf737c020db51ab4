#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/memory_variables.h"

namespace voltarix {

/// The bytes of a memory file. NIL values are left out and a memo is kept as a text. Raises an error for a
/// name or a text that the layout cannot hold.
std::string encode_memory_file(const Variables& variables);

/// Nothing when the bytes are not a whole memory file.
std::optional<Variables> decode_memory_file(std::string_view bytes);

}  // namespace voltarix
