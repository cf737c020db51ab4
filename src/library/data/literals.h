#pragma once

#include <concepts>

#include "runtime/value.h"

namespace voltarix {

/// The number with the fewest decimals that give it back.
Number with_needed_decimals(double value);

/// The text of an expression that gives a text, a date or a number back; nothing in a text can break out of
/// its quotes. Every empty value gives `""`. Any other value, a memo included, is returned as it is.
Value MKSTR(const Value& xValue);

/// A number of a field or an expression keeps its decimals; a plain one gets as many as it needs.
Value MKSTR(std::same_as<double> auto xValue) { return MKSTR(with_needed_decimals(xValue)); }

}  // namespace voltarix
