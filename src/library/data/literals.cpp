#include "library/data/literals.h"

#include <string>
#include <string_view>

#include "runtime/settings.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

constexpr char kQuote = '"';

std::string quoted(std::string_view text) { return kQuote + std::string(text) + kQuote; }

/// A literal has no escapes, so each run of double quotes stands in square brackets of its own.
std::string text_literal(std::string_view text) {
  std::string literal;
  while (!text.empty()) {
    const bool quotes = text.front() == kQuote;
    const std::string_view run = text.substr(0, quotes ? text.find_first_not_of(kQuote) : text.find(kQuote));
    if (!literal.empty()) literal += " + ";
    literal += quotes ? "[" + std::string(run) + "]" : quoted(run);
    text.remove_prefix(run.size());
  }
  return literal;
}

std::string date_literal(Date date) {
  std::string text = DTOC(date);
  // Two digits of the year would be read in another century.
  if (CTOD(text) != date) text = DTOC(date, STRTRAN(UPPER(settings().date_format), "YY", "YYYY"));
  return "CTOD( " + quoted(text) + " )";
}

}  // namespace

Number with_needed_decimals(double value) {
  int decimals = 0;
  while (decimals < Number::kMostDecimals && ROUND(value, decimals) != value) ++decimals;
  return {.value = value, .decimals = decimals};
}

Value MKSTR(const Value& xValue) {
  if (EMPTY(xValue)) return quoted("");
  switch (xValue.type()) {
    case Value::Type::kText:
      return text_literal(xValue.text());
    case Value::Type::kDate:
      return date_literal(xValue.date());
    case Value::Type::kNumber:
      return LTRIM(STR(xValue.shaped_number()));
    default:
      return xValue;
  }
}

}  // namespace voltarix
