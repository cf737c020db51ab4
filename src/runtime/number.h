#pragma once

#include <string>
#include <string_view>

namespace voltarix {

/// A number with the shape in which it is shown when nobody asks for another.
struct Number {
  /// The decimals that reading a text or calculating can give a number.
  static constexpr int kMostDecimals = 18;
  /// The whole positions of a number without a width, and of one that these cannot hold.
  static constexpr int kUsualWidth = 10;
  static constexpr int kWideWidth = 20;

  double value = 0;
  int width = 0;  ///< All positions, the point and the decimals included, as of a table field; 0 for none.
  int decimals = 0;

  /// Positions before the point: what `width` leaves, else the usual or the wide width.
  int whole_width() const;
  /// Those positions, the point and the decimals.
  int full_width() const;
};

/// The number in as few characters as it takes ("-12.50"), halves rounded away from zero as the number is
/// written in decimal: 1.005 gives "1.01". Empty for an infinity or a NaN.
std::string decimal_text(double value, int decimals);

/// The number right-aligned in `width` positions (10 when `width` is below 1); asterisks when it does not
/// fit.
std::string STR(double value, int width, int decimals = 0);
/// The number in its own shape.
std::string STR(const Number& number);
/// As STR, with zeros for the leading blanks and the sign in front of them.
std::string STRZERO(double value, int width, int decimals = 0);

/// The number at the start of a text, after any blanks, with the decimals it has there; 0 when there is none.
/// A number beyond the range of a double is an infinity of its sign, never 0: check before it goes on.
Number parse_number(std::string_view text);
inline double VAL(std::string_view text) { return parse_number(text).value; }

/// Rounds halves away from zero; negative `decimals` round to tens, hundreds and so on.
double ROUND(double value, int decimals);

}  // namespace voltarix
