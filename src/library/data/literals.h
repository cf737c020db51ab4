#pragma once

#include "runtime/value.h"

namespace voltarix {

/// The text of an expression that gives a text, a date or a number back; nothing in a text can break out of
/// its quotes. Every empty value gives `""`. Any other value, a memo included, is returned as it is.
Value MKSTR(const Value& xValue);

}  // namespace voltarix
