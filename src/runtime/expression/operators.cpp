/*
 * Applies the binary operators to pairs of values and finds them by symbol and precedence. The
 * functions in the table try the pairs of types they accept and raise an argument error for the
 * rest. Results calculated from two numbers pass through calculated and finite, so an infinity or
 * a NaN raises an error instead of reaching a comparison or a key. The comparison operators rest
 * on compare, which MAX and MIN use too, so that they agree on the order of values.
 */
#include "runtime/expression/operators.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "runtime/error.h"
#include "runtime/settings.h"
#include "runtime/text.h"

namespace voltarix::expression {
namespace {

bool both_texts(const Value& left, const Value& right) { return left.is_text() && right.is_text(); }
bool both_numbers(const Value& left, const Value& right) { return left.is_number() && right.is_number(); }
bool is_moment(const Value& value) { return value.is_date() || value.is_date_time(); }
int decimals_of(const Value& value) { return value.shaped_number().decimals; }

Value calculated(double value, int decimals, std::string_view operation) {
  // The test turns negative zero, as from 0 * -5, into plain zero. The cap matters for chains of
  // products, whose decimals add up.
  return finite({.value = value == 0 ? 0 : value, .decimals = std::min(decimals, Number::kMostDecimals)},
                operation);
}

Value divided_by_zero(std::string_view operation) {
  // The error handling may supply a value instead of raising, so callers cannot count on getting a
  // number back.
  return raise_or_substitute(base_error(gen_code::kZeroDivisor, sub_code::kZeroDivisor, operation));
}

// A date-time moves by the full amount, so 0.5 adds half a day. A plain date drops the fraction
// towards zero: 1.9 adds one day and -1.9 takes one off.
Value days_later(const Value& moment, double days) {
  if (moment.is_date_time()) return DateTime::from_julian(moment.date_time().julian() + days);
  return DateTime::from_julian(moment.date().julian() + std::trunc(days)).date;
}

Value add(Value&& left, const Value& right) {
  // Taking the text out of the rvalue lets its buffer be reused for the result.
  if (both_texts(left, right)) return std::move(left).text() + right.text();
  if (is_moment(left) && right.is_number()) return days_later(left, right.number());
  // A sum accepts the number on either side of the date, whereas subtract takes it on the right
  // alone.
  if (left.is_number() && is_moment(right)) return days_later(right, left.number());
  if (!both_numbers(left, right)) raise_argument_error("+");
  return calculated(left.number() + right.number(), std::max(decimals_of(left), decimals_of(right)), "+");
}

Value subtract(Value&& left, const Value& right) {
  // "AB  " - "CD" trims to "AB", joins to "ABCD" and pads to 4 + 2 = 6 characters, "ABCD  ", so
  // the total length stays that of both operands.
  if (both_texts(left, right)) {
    // Joins the texts and moves the trailing blanks of the first to the end.
    return PADR(RTRIM(left.text()) + right.text(), left.text().size() + right.text().size());
  }
  if (is_moment(left) && right.is_number()) return days_later(left, -right.number());
  // The difference is in days, with a fraction when a time of day is involved.
  if (is_moment(left) && is_moment(right)) return left.date_time().julian() - right.date_time().julian();
  if (!both_numbers(left, right)) raise_argument_error("-");
  return calculated(left.number() - right.number(), std::max(decimals_of(left), decimals_of(right)), "-");
}

Value multiply(Value&& left, const Value& right) {
  if (!both_numbers(left, right)) raise_argument_error("*");
  // 1.25 * 0.5 has 2 + 1 = 3 decimals, just enough for 0.625.
  return calculated(left.number() * right.number(), decimals_of(left) + decimals_of(right), "*");
}

Value divide(Value&& left, const Value& right) {
  if (!both_numbers(left, right)) raise_argument_error("/");
  // Tested before dividing, since the infinity from the division would raise the range error
  // instead of the one for a zero divisor.
  if (right.number() == 0) return divided_by_zero("/");
  // The operands do not tell how many decimals a quotient needs, so the setting in force at
  // evaluation decides.
  return calculated(left.number() / right.number(), settings().decimals, "/");
}

Value power(Value&& left, const Value& right) {
  if (!both_numbers(left, right)) raise_argument_error("^");
  // There is no check for zero here: 0 ^ -1 gives an infinity and -8 ^ 0.5, with the sign applied
  // first, a NaN, and both raise the range error in finite.
  return calculated(std::pow(left.number(), right.number()), settings().decimals, "^");
}

/// NIL may be tested against anything, and equals only itself.
bool loosely_equal(const Value& left, const Value& right, std::string_view operation) {
  // This has to come before compare, which raises an argument error for NIL.
  if (left.is_nil() || right.is_nil()) return left.is_nil() && right.is_nil();
  return std::is_eq(compare(left, right, operation));
}

// Texts follow the prefix rule here; other pairs of different types raise an error, apart from a
// date with a date-time.
Value equal(Value&& left, const Value& right) { return loosely_equal(left, right, "="); }
Value not_equal(Value&& left, const Value& right) { return !loosely_equal(left, right, "!="); }

Value exactly_equal(Value&& left, const Value& right) {
  // Two texts must match as a whole, without the prefix rule. For other types == does the same as
  // =.
  return both_texts(left, right) ? left == right : loosely_equal(left, right, "==");
}

// The four ordering operators call compare directly, so unlike = they raise an error for NIL.
Value less(Value&& left, const Value& right) { return std::is_lt(compare(left, right, "<")); }
Value at_most(Value&& left, const Value& right) { return std::is_lteq(compare(left, right, "<=")); }
Value greater(Value&& left, const Value& right) { return std::is_gt(compare(left, right, ">")); }
Value at_least(Value&& left, const Value& right) { return std::is_gteq(compare(left, right, ">=")); }

Value contained_in(Value&& left, const Value& right) {
  if (!both_texts(left, right)) raise_argument_error("$");
  // The empty text counts as contained in nothing, although find would report it at position 0. AT
  // and RAT treat it the same way.
  return !left.text().empty() && right.text().find(left.text()) != std::string::npos;
}

// Symbols are compared whole, so "<" and "<=" may stand in any order. A symbol must occur once,
// because the search stops at the first match.
constexpr auto kOperators = std::to_array<BinaryOperator>({
    {"=", Precedence::kComparison, equal},
    {"==", Precedence::kComparison, exactly_equal},
    {"!=", Precedence::kComparison, not_equal},
    {"<", Precedence::kComparison, less},
    {"<=", Precedence::kComparison, at_most},
    {">", Precedence::kComparison, greater},
    {">=", Precedence::kComparison, at_least},
    {"$", Precedence::kComparison, contained_in},
    {"+", Precedence::kSum, add},
    {"-", Precedence::kSum, subtract},
    {"*", Precedence::kProduct, multiply},
    {"/", Precedence::kProduct, divide},
    {"%", Precedence::kProduct, remainder},
    {"^", Precedence::kPower, power},
});

}  // namespace

const BinaryOperator* find_operator(std::string_view symbol, Precedence precedence) {
  const auto* const found = std::ranges::find(kOperators, symbol, &BinaryOperator::symbol);
  // "+" asked for at kProduct gives null, so a parser working on products stops there and leaves
  // the sign to the level of sums.
  return found != kOperators.end() && found->precedence == precedence ? found : nullptr;
}

std::partial_ordering compare(const Value& left, const Value& right, std::string_view operation) {
  if (both_texts(left, right)) return prefix_compare(left.text(), right.text()) <=> 0;
  if (both_numbers(left, right)) return left.number() <=> right.number();
  // False sorts before true.
  if (left.is_logical() && right.is_logical()) return left.logical() <=> right.logical();
  // A date and a date-time may be mixed; whatever else gets this far is a mismatch or has no
  // order.
  if (!is_moment(left) || !is_moment(right)) raise_argument_error(operation);
  // Against a plain date, the time of day does not count.
  if (left.is_date() || right.is_date()) return left.date() <=> right.date();
  return left.date_time() <=> right.date_time();
}

Value remainder(Value&& left, const Value& right) {
  if (!both_numbers(left, right)) raise_argument_error("%");
  if (right.number() == 0) return divided_by_zero("%");
  // The sign follows the dividend: -7 % 3 is -1, where MOD gives 2. The zero test above keeps fmod
  // from returning a NaN.
  return calculated(std::fmod(left.number(), right.number()), std::max(decimals_of(left), decimals_of(right)),
                    "%");
}

bool truth_of(const Value& value, std::string_view operation) {
  // Numbers and texts are not converted to a logical; the operation is passed so that the error
  // can name it.
  if (!value.is_logical()) raise_argument_error(operation);
  return value.logical();
}

void raise_argument_error(std::string_view operation) {
  // Function::operator() passes a function's name here, so operation is not limited to operator
  // symbols.
  raise_error(base_error(gen_code::kArgument, sub_code::kArgument, operation));
}

Value finite(const Number& number, std::string_view operation) {
  if (!std::isfinite(number.value)) raise_error(base_error(gen_code::kBound, sub_code::kArgument, operation));
  return number;
}

}  // namespace voltarix::expression
