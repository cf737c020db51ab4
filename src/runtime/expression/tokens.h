#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/value.h"

namespace voltarix::expression {

struct Token {
  enum class Kind { kEnd, kLiteral, kName, kSymbol };

  Kind kind = Kind::kEnd;
  /// A name in capitals, or a symbol in its one spelling: "!=" also for "<>" and "#", "!" for ".NOT.".
  std::string text{};
  Value literal{};
};

/// Cuts the text of an expression into tokens, one at a time.
class TokenReader {
 public:
  /// `text` must outlive the reader.
  explicit TokenReader(std::string_view text);

  const Token& peek() const { return next_; }
  Token take();
  bool at(std::string_view symbol) const {
    return next_.kind == Token::Kind::kSymbol && next_.text == symbol;
  }
  /// Takes the next token if it is this symbol.
  bool accept(std::string_view symbol);
  void expect(std::string_view symbol);

  [[noreturn]] void raise_syntax_error() const;
  [[noreturn]] void raise_too_complex() const;

 private:
  Token read();
  Token read_text(char closing_quote);
  Token read_number();
  Token read_name();
  Token read_symbol();
  std::string_view advance(std::size_t count);

  std::string_view text_;
  std::string_view rest_;
  Token next_;
};

}  // namespace voltarix::expression
