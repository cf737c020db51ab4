/*
 * Converts between doubles and decimal text. `scaled_digits` rounds on decimal digits,
 * `decimal_text` adds the point and the sign, and STR and STRZERO fit the result to a width. ROUND
 * goes through the same text and back, so for decimals of 0 or more it agrees with what STR shows.
 * `parse_number` goes the other way and also records how many decimals were written.
 */
#include "runtime/number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/text.h"

namespace voltarix {
namespace {

constexpr int kReliableDigits = std::numeric_limits<double>::digits10;
constexpr double kReliableBelow = 1e15;

/// The digits of 0.`digits` x 10^`point`.
struct Digits {
  std::string digits;
  int point = 0;
};

// With a precision the result has one digit more than it; without, the fewest digits that read
// back as the same double. 123.45 is written as 1.2345e+02 and gives "12345" with point 3.
template <typename... Precision>
Digits digits_of(double magnitude, Precision... precision) {
  std::array<char, 32> buffer{};
  char* const first = buffer.data();
  char* const last =
      std::to_chars(first, first + buffer.size(), magnitude, std::chars_format::scientific, precision...).ptr;
  char* const exponent = std::find(first, last, 'e');
  Digits result{.digits = std::string(first, std::remove(first, exponent, '.'))};
  // `from_chars` accepts a minus but not a plus, so the plus is skipped.
  std::from_chars(exponent + (exponent[1] == '+' ? 2 : 1), last, result.point);
  ++result.point;
  return result;
}

void add_one(std::string& digits) {
  const std::size_t raised = digits.find_last_not_of('9');
  // When all digits are 9, `raised` is npos and adding 1 wraps to 0, so all are cleared: "999"
  // becomes "1000", and "1299" becomes "1300". No digits at all become "1", as when 0.5 is rounded
  // to a whole number.
  std::fill(digits.begin() + static_cast<std::ptrdiff_t>(raised + 1), digits.end(), '0');
  if (raised == std::string::npos) {
    digits.insert(0, 1, '1');
  } else {
    ++digits[raised];
  }
}

/// The digits of `magnitude` x 10^`decimals`, rounded to a whole number, without leading zeros.
std::string scaled_digits(double magnitude, int decimals) {
  if (magnitude == 0) return {};
  if (magnitude < kReliableBelow && magnitude == std::floor(magnitude)) {
    return std::to_string(static_cast<std::int64_t>(magnitude))
        .append(static_cast<std::size_t>(decimals), '0');
  }
  // The last digits of a computed value are noise that must not decide a half, unless they are asked for.
  Digits number = digits_of(magnitude, kReliableDigits - 1);
  // 1.005 with 2 decimals keeps 3 digits of "100500000000000", and the 5 behind them gives "101",
  // although the double lies just below 1.005. From 15 kept digits on, the shortest exact form is
  // used instead.
  if (number.point + decimals >= kReliableDigits) number = digits_of(magnitude);
  // Below a tenth of the last place nothing can round up. The return also keeps `kept` from
  // wrapping to a huge size.
  if (number.point + decimals < 0) return {};
  const auto kept = static_cast<std::size_t>(number.point) + static_cast<std::size_t>(decimals);
  const bool round_up = kept < number.digits.size() && number.digits[kept] >= '5';
  number.digits.resize(kept, '0');
  if (round_up) add_one(number.digits);
  return number.digits;
}

std::size_t end_of_digits(std::string_view text, std::size_t position) {
  while (position < text.size() && ISDIGIT(text[position])) ++position;
  return position;
}

int point_and_decimals(int decimals) { return decimals > 0 ? decimals + 1 : 0; }

}  // namespace

int Number::whole_width() const {
  // A given width includes the point and decimals: width 10 with 2 decimals leaves 7 for the whole
  // part.
  if (width > 0) return std::max(width - point_and_decimals(decimals), 1);
  // The limits differ because a minus takes a column: 9999999999 and -999999999 both have ten
  // characters.
  return value < 1e10 && value > -1e9 ? kUsualWidth : kWideWidth;
}

int Number::full_width() const { return whole_width() + point_and_decimals(decimals); }

std::string decimal_text(double value, int decimals) {
  if (!std::isfinite(value)) return {};
  decimals = std::max(decimals, 0);
  std::string text = scaled_digits(std::abs(value), decimals);
  // No digits means the value rounded to zero, so -0.001 with 2 decimals is "0.00" without a
  // minus.
  const bool negative = value < 0 && !text.empty();
  const auto places = static_cast<std::size_t>(decimals);
  // Ensures a digit before the point: 0.05 with 2 decimals comes as "5", is filled to "005" and
  // becomes "0.05".
  if (text.size() <= places) text.insert(0, places + 1 - text.size(), '0');
  if (places > 0) text.insert(text.size() - places, 1, '.');
  if (negative) text.insert(0, 1, '-');
  return text;
}

std::string STR(double value, int width, int decimals) {
  const auto length = static_cast<std::size_t>(width < 1 ? Number::kUsualWidth : width);
  const std::string text = decimal_text(value, decimals);
  // A number that does not fit, an infinity and a NaN all show as asterisks.
  return text.empty() || text.size() > length ? PADL({}, length, '*') : PADL(text, length);
}

std::string STR(const Number& number) { return STR(number.value, number.full_width(), number.decimals); }

std::string STRZERO(double value, int width, int decimals) {
  std::string text = STR(value, width, decimals);
  std::ranges::replace(text, ' ', '0');
  // Moves the minus to the front: "  -5" becomes "00-5" and then "-005".
  if (const std::size_t sign = text.find('-'); sign != std::string::npos) std::swap(text[0], text[sign]);
  return text;
}

// Reads blanks, a sign, digits, a point and digits, and ignores what follows: "12AB" gives 12 and
// "1e5" gives 1.
Number parse_number(std::string_view text) {
  const std::size_t sign = std::min(text.find_first_not_of(' '), text.size());
  const bool negative = text.substr(sign).starts_with('-');
  const std::size_t first = negative || text.substr(sign).starts_with('+') ? sign + 1 : sign;
  const std::size_t point = end_of_digits(text, first);
  const bool has_point = text.substr(point).starts_with('.');
  const std::size_t last = has_point ? end_of_digits(text, point + 1) : point;

  Number number;
  const auto [end, error] =
      std::from_chars(text.data() + first, text.data() + last, number.value, std::chars_format::fixed);
  // Out of range either way: above the largest double when a whole digit is not 0, else below the least.
  if (error == std::errc::result_out_of_range) {
    const bool whole = text.substr(first, point - first).find_first_not_of('0') != std::string_view::npos;
    number.value = whole ? std::numeric_limits<double>::infinity() : 0;
  }
  if (negative && number.value != 0) number.value = -number.value;
  if (has_point)
    number.decimals = static_cast<int>(std::min<std::size_t>(last - point - 1, Number::kMostDecimals));
  return number;
}

double ROUND(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  constexpr int kFarthest = std::numeric_limits<double>::max_exponent10;
  // Keeps the power of ten below finite.
  decimals = std::clamp(decimals, -kFarthest, kFarthest);
  if (decimals >= 0) return VAL(decimal_text(value, decimals));
  const double unit = std::pow(10.0, -decimals);
  // ROUND(1250, -2) divides by 100, rounds 12.5 to 13 and returns 1300. Halves go away from zero,
  // since the digits are taken from the absolute value.
  return VAL(decimal_text(value / unit, 0)) * unit;
}

}  // namespace voltarix
