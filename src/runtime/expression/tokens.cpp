/*
 * Splits expression text into tokens with one token of lookahead. `next_` holds the token that was
 * read but not yet taken, and `rest_` the text behind it. `read` skips blanks and chooses a
 * reading method by the first character, and these methods consume text through `advance`. Because
 * `take` reads the following token at once, a malformed token raises its error when the one before
 * it is taken.
 */
#include "runtime/expression/tokens.h"

#include <algorithm>
#include <array>
#include <utility>

#include "runtime/error.h"
#include "runtime/expression/operators.h"
#include "runtime/text.h"

namespace voltarix::expression {
namespace {

/// How much of a bad text an error report quotes.
constexpr std::size_t kQuotedLength = 200;

struct Spelling {
  std::string_view written;
  std::string_view symbol;
};

// `written` must be in capitals, since it is compared with text that went through UPPER. The table
// is tried before the single characters, or "<=" would be read as "<" and "=".
constexpr auto kLongSymbols = std::to_array<Spelling>({
    {".AND.", ".AND."},
    {".OR.", ".OR."},
    {".NOT.", "!"},
    {".T.", ".T."},
    {".Y.", ".T."},
    {".F.", ".F."},
    {".N.", ".F."},
    {"->", "->"},
    {"==", "=="},
    {"!=", "!="},
    {"<>", "!="},
    {"#", "!="},
    {"<=", "<="},
    {">=", ">="},
    {"**", "^"},
});
constexpr std::string_view kShortSymbols = "+-*/%^=<>$!(){}|,";

bool is_name_character(char character) {
  return ISALPHA(character) || ISDIGIT(character) || character == '_';
}

std::size_t run_length(std::string_view text, bool (*belongs)(char)) {
  return static_cast<std::size_t>(std::ranges::find_if_not(text, belongs) - text.begin());
}

/// A point belongs to a number only before a digit: "1.AND.X" has none.
bool starts_with_decimals(std::string_view text) {
  return text.size() > 1 && text[0] == '.' && ISDIGIT(text[1]);
}

}  // namespace

// `read` uses `rest_`, so `next_` must stay declared after it. A malformed first token raises from
// this constructor.
TokenReader::TokenReader(std::string_view text) : text_(text), rest_(text), next_(read()) {}

// `read` runs before the exchange replaces `next_`. At the end of the text it gives kEnd again
// however often this is called.
Token TokenReader::take() { return std::exchange(next_, read()); }

bool TokenReader::accept(std::string_view symbol) {
  if (!at(symbol)) return false;
  take();
  return true;
}

void TokenReader::expect(std::string_view symbol) {
  if (!accept(symbol)) raise_syntax_error();
}

void TokenReader::raise_syntax_error() const {
  raise_error(base_error(gen_code::kSyntax, sub_code::kSyntax, text_.substr(0, kQuotedLength)));
}

void TokenReader::raise_too_complex() const {
  raise_error(base_error(gen_code::kComplexity, sub_code::kComplexity, text_.substr(0, kQuotedLength)));
}

Token TokenReader::read() {
  // The search gives npos when only blanks are left, and `min` turns that into the whole rest.
  advance(std::min(rest_.find_first_not_of(" \t\r\n"), rest_.size()));
  if (rest_.empty()) return {};
  const char first = rest_.front();
  if (first == '"' || first == '\'') return read_text(first);
  if (first == '[') return read_text(']');
  // Must precede the name test, which accepts digits too: "2A" is the number 2 and then the name
  // A.
  if (ISDIGIT(first) || starts_with_decimals(rest_)) return read_number();
  return is_name_character(first) ? read_name() : read_symbol();
}

Token TokenReader::read_text(char closing_quote) {
  // The search starts behind the opening quote. For 'AB' `end` is 3: four characters are passed
  // and the two in the middle kept. There is no escape, but a text in brackets may hold both kinds
  // of quote.
  const std::size_t end = rest_.find(closing_quote, 1);
  if (end == std::string_view::npos) raise_syntax_error();
  return {.kind = Token::Kind::kLiteral, .literal = advance(end + 1).substr(1, end - 1)};
}

Token TokenReader::read_number() {
  std::size_t length = run_length(rest_, ISDIGIT);
  // "1.5" has length 1, then 1 more for the point and 1 for the decimals. A sign is not part of
  // the number; the parser handles it.
  if (starts_with_decimals(rest_.substr(length))) length += 1 + run_length(rest_.substr(length + 1), ISDIGIT);
  const std::string_view digits = advance(length);
  return {.kind = Token::Kind::kLiteral,
          .literal = finite(parse_number(digits), digits.substr(0, kQuotedLength))};
}

Token TokenReader::read_name() {
  std::string name = UPPER(advance(run_length(rest_, is_name_character)));
  if (name == "NIL") return {.kind = Token::Kind::kLiteral};
  return {.kind = Token::Kind::kName, .text = std::move(name)};
}

Token TokenReader::read_symbol() {
  for (const auto& [written, symbol] : kLongSymbols) {
    // Near the end of the text `substr` gives fewer characters, which then differ from `written`.
    if (UPPER(rest_.substr(0, written.size())) != written) continue;
    advance(written.size());
    if (symbol == ".T." || symbol == ".F.")
      return {.kind = Token::Kind::kLiteral, .literal = symbol == ".T."};
    return {.kind = Token::Kind::kSymbol, .text = std::string(symbol)};
  }
  if (kShortSymbols.find(rest_.front()) == std::string_view::npos) raise_syntax_error();
  return {.kind = Token::Kind::kSymbol, .text = std::string(advance(1))};
}

// `count` must not exceed what is left, because `remove_prefix` does not check it.
std::string_view TokenReader::advance(std::size_t count) {
  const std::string_view passed = rest_.substr(0, count);
  rest_.remove_prefix(count);
  return passed;
}

}  // namespace voltarix::expression
