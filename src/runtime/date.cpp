/*
 * Converts dates between text, calendar parts and the Julian day number that a Date stores. The
 * calendar of std::chrono does the arithmetic, and the Julian number of 1 January 1970 links its
 * day count to ours. Parts or numbers that make no valid day give the empty date, stored as 0, and
 * raise no error. CTOD, and DTOC without a format, follow the current settings, so the same text
 * or date can give another result after these change.
 */
#include "runtime/date.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "runtime/settings.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

constexpr int kLastYear = 9999;
constexpr int kFirstJulian = 1'721'426;  // 1 January 1
constexpr int kLastJulian = 5'373'484;   // 31 December 9999
constexpr int kJulianOf1970 = 2'440'588;
constexpr int kMillisecondsPerSecond = 1000;
constexpr std::size_t kSortableLength = 8;

std::chrono::year_month_day civil(int julian) {
  return std::chrono::sys_days(std::chrono::days(julian - kJulianOf1970));
}

/// The last `count` digits of a number, with leading zeros.
std::string last_digits(int number, std::size_t count) {
  std::string digits(count, '0');
  // Fills from the right and drops what does not fit: 2024 with a count of 2 gives "24", 7 with a
  // count of 3 gives "007".
  for (; count > 0; number /= 10) digits[--count] = static_cast<char>('0' + number % 10);
  return digits;
}

/// The number that a run of digits spells, capped well above any year.
int number_of(std::string_view digits) {
  constexpr int kCap = 100'000;
  int number = 0;
  // Capping after each digit keeps the product within an int, however long the run. A capped
  // number is beyond kLastYear, so the Date constructor turns it away.
  for (const char digit : digits) number = std::min(number * 10 + (digit - '0'), kCap);
  return number;
}

/// Removes the next run of digits from `text`, with whatever stands before it.
std::string_view take_digits(std::string_view& text) {
  // Without another digit both iterators reach the end: the result and the remaining text are
  // empty, and number_of makes 0 of that.
  const std::string_view::iterator first = std::ranges::find_if(text, ISDIGIT);
  const std::string_view::iterator last = std::find_if_not(first, text.end(), ISDIGIT);
  const std::string_view digits(first, last);
  text = std::string_view(last, text.end());
  return digits;
}

bool is_date_letter(char letter) { return letter == 'D' || letter == 'M' || letter == 'Y'; }

/// The letters D, M and Y in the order in which `format` first has them.
std::string part_order(std::string_view format) {
  // "dd/mm/yyyy" gives "DMY": a repeated letter adds nothing, so CTOD reads each part once.
  std::string order;
  for (const char letter : UPPER(format)) {
    if (is_date_letter(letter) && order.find(letter) == std::string::npos) order += letter;
  }
  return order;
}

// With an epoch of 1950, "50" gives 1950, while "49" gives 1949 at first, which is before the
// epoch, and so becomes 2049. Three or more digits are taken as they stand, so "0049" is the year
// 49.
int year_of(std::string_view digits) {
  const int year = number_of(digits);
  if (digits.empty() || digits.size() > 2) return year;
  const int epoch = settings().epoch;
  const int in_epoch_century = epoch - epoch % 100 + year;
  return in_epoch_century < epoch ? in_epoch_century + 100 : in_epoch_century;
}

std::string clock_text(int milliseconds, const std::string& separator) {
  // Whole seconds only, the rest is cut off: 3'661'999 gives 01, 01 and 01.
  const int seconds = milliseconds / kMillisecondsPerSecond;
  return last_digits(seconds / 3600, 2) + separator + last_digits(seconds / 60 % 60, 2) + separator +
         last_digits(seconds % 60, 2);
}

}  // namespace

Date::Date(int year, int month, int day) {
  // The chrono types hold only small numbers, so the ranges are checked before the conversion.
  // ok() then finds days that a month lacks, such as 30 February.
  if (year < 1 || year > kLastYear || month < 1 || month > 12 || day < 1 || day > 31) return;
  const std::chrono::year_month_day date = std::chrono::year(year) / month / day;
  if (date.ok()) {
    julian_ = static_cast<int>(std::chrono::sys_days(date).time_since_epoch().count()) + kJulianOf1970;
  }
}

Date Date::from_julian(std::int64_t julian) {
  Date date;
  // The empty date plus 10 days arrives here as 10, below the first valid number, and stays empty.
  if (julian >= kFirstJulian && julian <= kLastJulian) date.julian_ = static_cast<int>(julian);
  return date;
}

int Date::year() const { return empty() ? 0 : static_cast<int>(civil(julian_).year()); }

int Date::month() const {
  return empty() ? 0 : static_cast<int>(static_cast<unsigned>(civil(julian_).month()));
}

int Date::day() const { return empty() ? 0 : static_cast<int>(static_cast<unsigned>(civil(julian_).day())); }

// For 1 January 1970, 2'440'589 % 7 is 4, and the result 5 is a Thursday.
int Date::weekday() const { return empty() ? 0 : (julian_ + 1) % 7 + 1; }

DateTime DateTime::from_julian(double julian) {
  if (std::isnan(julian) || julian < 0 || julian >= kLastJulian + 1) return {};
  // Rounding the whole product, not just the fraction, lets a time that rounds up to midnight
  // carry into the next day.
  const std::int64_t total = std::llround(julian * kMillisecondsPerDay);
  return {Date::from_julian(total / kMillisecondsPerDay), static_cast<int>(total % kMillisecondsPerDay)};
}

Date CTOD(std::string_view text) {
  int day = 0;
  int month = 0;
  int year = 0;
  // A part that the format lacks, or for which the text has no digits, stays 0, which makes the
  // date empty.
  for (const char part : part_order(settings().date_format)) {
    const std::string_view digits = take_digits(text);
    if (part == 'D') day = number_of(digits);
    if (part == 'M') month = number_of(digits);
    if (part == 'Y') year = year_of(digits);
  }
  return {year, month, day};
}

std::string DTOC(Date date) { return DTOC(date, settings().date_format); }

std::string DTOC(Date date, std::string_view format) {
  const std::string letters = UPPER(format);
  std::string text;
  // Each pass adds exactly as many characters as it takes from the format, so the length of the
  // text is also the position in the format.
  while (text.size() < letters.size()) {
    const std::size_t start = text.size();
    const char letter = letters[start];
    const std::size_t length = std::min(letters.find_first_not_of(letter, start), letters.size()) - start;
    if (!is_date_letter(letter)) {
      // Taken from `format` and not from `letters`, which would put it in upper case.
      text += format[start];
    } else if (date.empty()) {
      text.append(length, ' ');
    } else if (letter == 'Y') {
      text += last_digits(date.year(), length);
    } else {
      text += last_digits(letter == 'M' ? date.month() : date.day(), length);
    }
  }
  return text;
}

std::string DTOS(Date date) {
  if (date.empty()) return SPACE(kSortableLength);
  // 5 November 2024 becomes 20'241'105; the padding gives years before 1000 their leading zeros.
  return last_digits(date.year() * 10'000 + date.month() * 100 + date.day(), kSortableLength);
}

Date STOD(std::string_view text) {
  // Only the first eight characters count, so a text from TTOS gives its date.
  text = text.substr(0, kSortableLength);
  if (text.size() < kSortableLength || !std::ranges::all_of(text, ISDIGIT)) return {};
  return {number_of(text.substr(0, 4)), number_of(text.substr(4, 2)), number_of(text.substr(6, 2))};
}

std::string TTOS(DateTime moment) {
  return DTOS(moment.date) + clock_text(moment.milliseconds, "") + last_digits(moment.milliseconds, 3);
}

std::string TTOC(DateTime moment) { return DTOC(moment.date) + " " + clock_text(moment.milliseconds, ":"); }

DateTime now() {
  const auto instant = std::chrono::system_clock::now();
  const auto whole = std::chrono::floor<std::chrono::seconds>(instant);
  const auto fraction = std::chrono::duration_cast<std::chrono::milliseconds>(instant - whole);
  const std::time_t since_1970 = std::chrono::system_clock::to_time_t(whole);
  const std::tm local = *std::localtime(&since_1970);
  // A leap second, 60, counts as 59, which keeps the milliseconds below kMillisecondsPerDay.
  const int seconds = (local.tm_hour * 60 + local.tm_min) * 60 + std::min(local.tm_sec, 59);
  return {Date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
          seconds * kMillisecondsPerSecond + static_cast<int>(fraction.count())};
}

Date today() { return now().date; }

std::string TIME() { return clock_text(now().milliseconds, ":"); }

double SECONDS() { return static_cast<double>(now().milliseconds) / kMillisecondsPerSecond; }

}  // namespace voltarix
