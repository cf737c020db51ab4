#pragma once

#include <optional>
#include <string>

#include "runtime/value.h"

// Numbers as right-aligned Italian text: "." between thousands, "," before the decimals, at most 15 whole
// digits, asterisks for a value that does not fit. Without `nDigits` the width comes from the value: that of
// the field it was read from, else 10 digits.
namespace voltarix {

/// A whole number of `nDigits` digits; a count of 20 is taken as 10.
std::string NSTR(const Value& nValue, std::optional<int> nDigits = {});
/// As NSTR, with blanks for zero.
std::string ZSTR(const Value& nValue, std::optional<int> nDigits = {});
/// As ZSTR, or NSTR with `lShowZero`, with the sign in a column of its own after the digits.
std::string SSTR(const Value& nValue, std::optional<int> nDigits = {}, bool lShowZero = false);

/// The same three with two decimals, which `nDigits` includes.
std::string ENSTR(const Value& nValue, std::optional<int> nDigits = {});
std::string EZSTR(const Value& nValue, std::optional<int> nDigits = {});
std::string ESSTR(const Value& nValue, std::optional<int> nDigits = {}, bool lShowZero = false);

}  // namespace voltarix
