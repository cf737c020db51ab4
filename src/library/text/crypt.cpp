#include "library/text/crypt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/text.h"

namespace voltarix {
namespace {

constexpr int kFirstMirrored = '!';
constexpr int kLastMirrored = 0xFF;

/// The blank and the control characters stay, or a scrambled text could count as empty and never come back.
char mirrored(char character) {
  const int code = static_cast<unsigned char>(character);
  return code < kFirstMirrored ? character : static_cast<char>(kFirstMirrored + kLastMirrored - code);
}

std::string mirrored_text(std::string text) {
  std::ranges::transform(text, text.begin(), mirrored);
  return text;
}

/// Mirrors among the whole numbers of as many digits as it has characters: 10 and 99 change places.
Number mirrored_number(const Number& number) {
  const double least = std::pow(10.0, static_cast<double>(LTRIM(STR(number)).size() - 1));
  const double greatest = 10 * least - 1;
  return {.value = least + greatest - number.value, .decimals = number.decimals};
}

}  // namespace

Value CRYPT(const Value& xValue) {
  if (EMPTY(xValue)) return xValue;
  if (xValue.is_memo()) return Memo{mirrored_text(xValue.text())};
  if (xValue.is_text()) return mirrored_text(xValue.text());
  if (xValue.is_number()) return mirrored_number(xValue.shaped_number());
  return xValue;
}

}  // namespace voltarix
