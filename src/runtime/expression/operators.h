#pragma once

#include <compare>
#include <string_view>

#include "runtime/value.h"

namespace voltarix::expression {

/// How tightly an operator binds, loosest first. A sign binds tighter than all of them.
enum class Precedence { kOr, kAnd, kNot, kComparison, kSum, kProduct, kPower, kSign };

/// An operator that needs both of its operands. The left one is its to use up.
struct BinaryOperator {
  std::string_view symbol;
  Precedence precedence;
  Value (*apply)(Value&& left, const Value& right);
};

/// Null when no operator of this precedence has the symbol.
const BinaryOperator* find_operator(std::string_view symbol, Precedence precedence);

/// Orders two values of one type, texts by the prefix rule; raises an argument error for any other pair.
std::partial_ordering compare(const Value& left, const Value& right, std::string_view operation);

/// The remainder, with the sign of the dividend.
Value remainder(Value&& left, const Value& right);

/// Raises an argument error unless the value is a logical.
bool truth_of(const Value& value, std::string_view operation);

[[noreturn]] void raise_argument_error(std::string_view operation);

/// The number, unless it is an infinity or a NaN: those have no place in an order and raise the error of a
/// calculation beyond the range of a double.
Value finite(const Number& number, std::string_view operation);

}  // namespace voltarix::expression
