#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "runtime/value.h"

// The PUBLIC variables, which expressions and memory files see. Names are taken in either case.
namespace voltarix {

/// Values by their upper-case names.
using Variables = std::map<std::string, Value, std::less<>>;

/// Creates the variable or gives it a new value.
void set_variable(std::string_view name, Value value);

/// Raises an error when there is no such variable.
Value get_variable(std::string_view name);

/// Null when there is no such variable; valid until the variable is released.
const Value* find_variable(std::string_view name);

/// The variables whose names fit a mask such as "USR_*".
Variables matching_variables(std::string_view mask);

/// Removes the variables whose names fit the mask.
void release_variables(std::string_view mask);

/// The bytes of a memory file of the variables whose names fit the mask; NIL values are left out. Raises an
/// error for a name of more than 24 characters or a text of more than 65,534.
std::string save_variables(std::string_view mask);

/// Sets the variables that the bytes of a memory file hold and keeps all others. A damaged file raises the
/// corruption error for `file_name` and sets none.
void restore_variables(std::string_view bytes, std::string_view file_name = {});

}  // namespace voltarix
