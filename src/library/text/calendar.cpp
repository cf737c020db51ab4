#include "library/text/calendar.h"

#include <algorithm>
#include <array>
#include <utility>

namespace voltarix {
namespace {

constexpr int kSunday = 1;
constexpr int kSaturday = 7;
constexpr int kFebruary = 2;

// \xEC is the "i" with a grave accent.
constexpr std::array kDayNames{"",           "Domenica",   "Luned\xEC", "Marted\xEC", "Mercoled\xEC",
                               "Gioved\xEC", "Venerd\xEC", "Sabato"};
constexpr std::array kMonthNames{"",       "Gennaio", "Febbraio",  "Marzo",   "Aprile",   "Maggio",  "Giugno",
                                 "Luglio", "Agosto",  "Settembre", "Ottobre", "Novembre", "Dicembre"};
constexpr std::array kMonthLengths{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

using DayAndMonth = std::pair<int, int>;
constexpr auto kFixedHolidays = std::to_array<DayAndMonth>(
    {{1, 1}, {6, 1}, {25, 4}, {1, 5}, {2, 6}, {15, 8}, {1, 11}, {8, 12}, {25, 12}, {26, 12}});

}  // namespace

std::string CDAY(Date dDate) { return kDayNames[dDate.weekday()]; }

std::string CMNT(Date dDate) { return kMonthNames[dDate.month()]; }

std::optional<std::string> CMNT(int nMonth) {
  if (nMonth < 0 || nMonth >= std::ssize(kMonthNames)) return std::nullopt;
  return kMonthNames[nMonth];
}

Date EASTER(int nYear) {
  // The anonymous Gregorian computation, with the letters under which it is published.
  const int a = nYear % 19;
  const int b = nYear / 100;
  const int c = nYear % 100;
  const int d = b / 4;
  const int e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4;
  const int k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int n = h + l - 7 * m + 114;
  return {nYear, n / 31, n % 31 + 1};
}

Date EASTER(Date dDate) { return EASTER(dDate.year()); }

bool ISFEST(Date dDate, bool lSaturday) {
  if (dDate.empty()) return false;
  const bool fixed = std::ranges::count(kFixedHolidays, DayAndMonth(dDate.day(), dDate.month())) > 0;
  const bool weekend = dDate.weekday() == kSunday || (lSaturday && dDate.weekday() == kSaturday);
  return fixed || weekend || dDate == EASTER(dDate) + 1;
}

bool ISLEAP(int nYear) { return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0; }

bool ISLEAP(Date dDate) { return ISLEAP(dDate.year()); }

int MDAYS(Date dDate) {
  return kMonthLengths[dDate.month()] + (dDate.month() == kFebruary && ISLEAP(dDate) ? 1 : 0);
}

Date TTOD(DateTime tValue) { return tValue.date; }

}  // namespace voltarix
