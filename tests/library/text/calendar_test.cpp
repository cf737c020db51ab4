/*
 * Checks the calendar functions against dateutil's Easter dates and against fixed Italian names
 * and holidays. An empty date runs through the tests as the edge case: it gives an empty date, an
 * empty name, no holiday or 0 days.
 */
#include "library/text/calendar.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/host_shell.h"
#include "tests/support/value_printers.h"

namespace voltarix {
namespace {

TEST(Calendar, AgreesWithDateutilOnEaster) {
  std::istringstream expected(
      test::host_shell("/usr/bin/python3 -c 'from dateutil.easter import easter\n"
                       "for year in range(1583, 4100): print(easter(year))'"));
  for (int year = 1583; year <= 4099; ++year) {
    // Starts empty in each round, so missing output from Python fails at the first year instead of
    // passing unnoticed.
    std::string date;
    expected >> date;
    ASSERT_EQ(DTOC(EASTER(year), "yyyy-mm-dd"), date);
  }
  EXPECT_EQ(EASTER(Date(2026, 12, 1)), Date(2026, 4, 5));
  EXPECT_EQ(EASTER(Date()), Date());
}

TEST(Calendar, NamesDaysAndMonths) {
  std::string days;
  // 5 April 2026 is a Sunday, so the week runs from Domenica to Sabato.
  for (int day = 5; day <= 11; ++day) days += CDAY(Date(2026, 4, day)) + " ";
  EXPECT_EQ(days, "Domenica Lunedì Martedì Mercoledì Giovedì Venerdì Sabato ");
  std::string months;
  for (int month = 1; month <= 12; ++month) months += CMNT(Date(2026, month, 28)) + " ";
  EXPECT_EQ(months,
            "Gennaio Febbraio Marzo Aprile Maggio Giugno Luglio Agosto Settembre Ottobre Novembre Dicembre ");
  EXPECT_EQ(CMNT(12), "Dicembre");
  // Month 0 gives an empty name, not a missing one; otherwise the "?" would appear.
  EXPECT_EQ(CDAY(Date()) + CMNT(Date()) + CMNT(0).value_or("?"), "");
  EXPECT_EQ(CMNT(13), std::nullopt);
  EXPECT_EQ(CMNT(-1), std::nullopt);
}

TEST(Calendar, KnowsTheHolidaysOfAYear) {
  // In 2025 no holiday falls on a Sunday.
  std::string holidays;
  for (Date date(2025, 1, 1); date.year() == 2025; date = date + 1) {
    // Weekday 1 is Sunday. With false, Saturdays do not count by themselves, yet 1 November, a
    // Saturday in 2025, is still listed as a holiday. 21 April is Easter Monday.
    if (date.weekday() != 1 && ISFEST(date, false)) holidays += DTOC(date, "dd/mm ");
  }
  EXPECT_EQ(holidays, "01/01 06/01 21/04 25/04 01/05 02/06 15/08 01/11 08/12 25/12 26/12 ");
  EXPECT_TRUE(ISFEST(Date(2025, 3, 1)));
  EXPECT_TRUE(ISFEST(Date(2025, 3, 2), false));
  EXPECT_FALSE(ISFEST(Date(2025, 3, 3)));
  EXPECT_FALSE(ISFEST(Date()));
}

TEST(Calendar, TheDateOfAMomentIsItsDayUpToMidnight) {
  EXPECT_EQ(TTOD({Date(2024, 2, 29), kMillisecondsPerDay - 1}), Date(2024, 2, 29));
  EXPECT_EQ(TTOD({Date(2024, 3, 1), 0}), Date(2024, 3, 1));
  EXPECT_EQ(TTOD({}), Date());
}

TEST(Calendar, KnowsTheLengthOfEveryMonth) {
  for (const int year : {1900, 2000, 2023, 2024}) {
    for (int month = 1; month <= 12; ++month) {
      const Date first(year, month, 1);
      // The first day plus the month's length must be the first of the next month. For December 12
      // / 12 adds a year and 12 % 12 + 1 gives January.
      EXPECT_EQ(first + MDAYS(first), Date(year + month / 12, month % 12 + 1, 1));
    }
  }
  EXPECT_EQ(MDAYS(Date()), 0);
}

}  // namespace
}  // namespace voltarix
