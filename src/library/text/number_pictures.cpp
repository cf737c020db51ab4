/*
 * Each function builds a mask of nines for the wanted width and lets TRANSFORM fill it. The masks
 * are written with "," between thousands and "." before the decimals, and "@E" swaps the two in
 * the result. The "Z" in "@ZE" blanks a zero.
 */
#include "library/text/number_pictures.h"

#include <algorithm>
#include <cmath>

#include "runtime/picture.h"

namespace voltarix {
namespace {

constexpr int kMostWholeDigits = 15;
constexpr int kDecimals = 2;

/// "9,999,999" for 7. A count that leaves no digit is taken as 1.
std::string grouped_nines(int count) {
  std::string mask;
  for (int left = std::clamp(count, 1, kMostWholeDigits); left > 0; --left) {
    // A comma follows a nine that has a multiple of three digits after it: for 7 at 7 and 4 left.
    // The last nine gets none, although 1 % 3 is 1 too.
    mask += left > 1 && left % 3 == 1 ? "9," : "9";
  }
  return mask;
}

std::string whole_mask(const Value& value, std::optional<int> digits) {
  const int count = digits.value_or(value.shaped_number().whole_width());
  // Applies to a given count as well as to the value's own width.
  return grouped_nines(count == Number::kWideWidth ? Number::kUsualWidth : count);
}

std::string decimal_mask(const Value& value, std::optional<int> digits) {
  const int width = value.shaped_number().whole_width();
  // The usual width already includes the decimals, while any other is that of the whole part. A
  // width of 6 becomes 8 and leaves six whole digits; the usual 10 leaves eight.
  const int count = digits.value_or(width == Number::kUsualWidth ? width : width + kDecimals);
  // A count below 2 is raised to 2, and grouped_nines still gives one whole digit: "9.99".
  return grouped_nines(std::max(count, kDecimals) - kDecimals) + ".99";
}

std::string with_sign_column(double value, const std::string& mask, bool show_zero) {
  // The sign is taken off before formatting, and a blank holds its place otherwise, so that the
  // digits of both kinds line up in a column.
  return TRANSFORM(std::abs(value), (show_zero ? "@E " : "@ZE ") + mask) + (value < 0 ? '-' : ' ');
}

}  // namespace

std::string NSTR(const Value& nValue, std::optional<int> nDigits) {
  return TRANSFORM(nValue, "@E " + whole_mask(nValue, nDigits));
}

std::string ZSTR(const Value& nValue, std::optional<int> nDigits) {
  return TRANSFORM(nValue, "@ZE " + whole_mask(nValue, nDigits));
}

std::string SSTR(const Value& nValue, std::optional<int> nDigits, bool lShowZero) {
  return with_sign_column(nValue.number(), whole_mask(nValue, nDigits), lShowZero);
}

std::string ENSTR(const Value& nValue, std::optional<int> nDigits) {
  return TRANSFORM(nValue, "@E " + decimal_mask(nValue, nDigits));
}

std::string EZSTR(const Value& nValue, std::optional<int> nDigits) {
  return TRANSFORM(nValue, "@ZE " + decimal_mask(nValue, nDigits));
}

std::string ESSTR(const Value& nValue, std::optional<int> nDigits, bool lShowZero) {
  return with_sign_column(nValue.number(), decimal_mask(nValue, nDigits), lShowZero);
}

}  // namespace voltarix
