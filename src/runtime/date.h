#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace voltarix {

/// A day of the Gregorian calendar in the years 1 to 9999, or the empty date, which sorts before all others.
class Date {
 public:
  constexpr Date() = default;
  /// The empty date when there is no such day.
  Date(int year, int month, int day);
  /// From a Julian day number; the empty date when it is out of range.
  static Date from_julian(std::int64_t julian);

  bool empty() const { return julian_ == 0; }
  /// These five are 0 for the empty date.
  int julian() const { return julian_; }
  int year() const;
  int month() const;
  int day() const;
  /// 1 is Sunday, 7 Saturday.
  int weekday() const;

  friend Date operator+(Date date, std::int64_t days) { return from_julian(date.julian_ + days); }
  friend Date operator-(Date date, std::int64_t days) { return from_julian(date.julian_ - days); }
  friend int operator-(Date later, Date earlier) { return later.julian_ - earlier.julian_; }
  friend auto operator<=>(const Date&, const Date&) = default;  // NOLINT(modernize-use-nullptr)

 private:
  int julian_ = 0;
};

inline constexpr int kMillisecondsPerDay = 86'400'000;

struct DateTime {
  Date date;
  int milliseconds = 0;  ///< Since midnight.

  /// From a Julian day number whose fraction is the time of day; empty when it is out of range.
  static DateTime from_julian(double julian);
  double julian() const { return date.julian() + static_cast<double>(milliseconds) / kMillisecondsPerDay; }
  bool empty() const { return date.empty() && milliseconds == 0; }
  friend auto operator<=>(const DateTime&, const DateTime&) = default;  // NOLINT(modernize-use-nullptr)
};

/// Reads day, month and year in the order of SET DATE FORMAT, whatever separates them; a year of one or two
/// digits follows SET EPOCH. The empty date when the text names no day.
Date CTOD(std::string_view text);

/// The date in SET DATE FORMAT; the empty date has blanks for its digits.
std::string DTOC(Date date);
std::string DTOC(Date date, std::string_view format);

/// "YYYYMMDD", or eight blanks for the empty date.
std::string DTOS(Date date);
/// The reverse of DTOS; the empty date for any other text.
Date STOD(std::string_view text);

/// The sortable form "YYYYMMDDhhmmssfff".
std::string TTOS(DateTime moment);
/// The date in SET DATE FORMAT, a blank and "hh:mm:ss".
std::string TTOC(DateTime moment);

/// The local date and time.
DateTime now();
Date today();
/// The local time as "hh:mm:ss".
std::string TIME();
/// Seconds since local midnight, with a fraction.
double SECONDS();

}  // namespace voltarix
