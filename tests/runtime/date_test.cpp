/*
 * Checks the arithmetic of dates, their conversion from and to text, and the clock. Whatever falls
 * outside the calendar or cannot be read becomes the empty date, equal to Date(). CTOD and DTOC
 * depend on the shared settings, so the tests that change these hold a ScopedValue over them;
 * DTOS, STOD and TTOS use a fixed order of year, month and day.
 */
#include "runtime/date.h"

#include <gtest/gtest.h>

#include "runtime/settings.h"
#include "tests/support/host_shell.h"
#include "tests/support/value_printers.h"

namespace voltarix {
namespace {

TEST(Date, CountsJulianDaysAndWeekdays) {
  const Date date(2000, 1, 1);
  EXPECT_EQ(date.julian(), 2'451'545);
  // Weekdays count from Sunday as 1, so this Saturday is 7 and the next day 1.
  EXPECT_EQ(date.weekday(), 7);
  EXPECT_EQ((date + 1).weekday(), 1);
  EXPECT_EQ(date + 59, Date(2000, 2, 29));
  EXPECT_EQ(Date(2001, 1, 1) - date, 366);
}

TEST(Date, IsEmptyOutsideTheCalendar) {
  // 1900 was no leap year, and day 257 would pass for day 1 if cut to eight bits. An empty date
  // stays empty when days are added.
  for (const Date date : {Date(1900, 2, 29), Date(2024, 13, 1), Date(2024, 1, 257), Date(0, 1, 1),
                          Date(9999, 12, 31) + 1, Date(1, 1, 1) - 1, Date() + 1}) {
    EXPECT_EQ(date, Date());
  }
  EXPECT_EQ(DTOS(Date(1, 1, 2) - 1), "00010101");
  EXPECT_EQ(DTOS(Date(9999, 12, 30) + 1), "99991231");
}

TEST(Date, IsReadByTheFormatAndTheEpoch) {
  const ScopedValue saved(settings());
  // Two-digit years now fall into 1980 to 2079: 80 is 1980, 79 is 2079 and 00 is 2000.
  settings().epoch = 1980;
  const struct {
    const char* format;
    const char* text;
    Date date;
  } cases[] = {
      {"dd/mm/yy", "01/02/80", {1980, 2, 1}},
      {"dd/mm/yy", "01/02/79", {2079, 2, 1}},
      {"dd/mm/yy", "01/02/00", {2000, 2, 1}},
      {"dd/mm/yy", " 1-2-1975", {1975, 2, 1}},
      {"dd/mm/yyyy", "1 /2 /24  ", {2024, 2, 1}},
      {"mm/dd/yy", "01/02/24", {2024, 1, 2}},
      {"YYYY.MM.DD", "2024.03.31", {2024, 3, 31}},
      {"dd/mm/yyyy", "31/02/2020", {}},
      {"dd/mm/yy", "  /  /  ", {}},
      {"dd/mm/yy", "01/02/  ", {}},
      {"dd/mm/yy", "4294967297/02/24", {}},
  };
  for (const auto& [format, text, date] : cases) {
    settings().date_format = format;
    EXPECT_EQ(CTOD(text), date) << text;
  }
}

TEST(Date, IsWrittenInTheFormatOrSortably) {
  const ScopedValue format(settings().date_format, "dd/mm/yy");
  EXPECT_EQ(DTOC(Date(2005, 3, 9)), "09/03/05");
  EXPECT_EQ(DTOC(Date(2005, 3, 9), "YYYY-MM-DD"), "2005-03-09");
  EXPECT_EQ(DTOC(Date()), "  /  /  ");
  EXPECT_EQ(DTOS(Date()), "        ");
  EXPECT_EQ(STOD("20050309"), Date(2005, 3, 9));
  EXPECT_EQ(STOD("2005 309"), Date());
  // The time is in milliseconds since midnight: 13 hours, 5 minutes and 9.025 seconds make
  // 47'109'025.
  EXPECT_EQ(TTOS({Date(2005, 3, 9), 47'109'025}), "20050309130509025");
  EXPECT_EQ(TTOC({Date(2005, 3, 9), 47'109'025}), "09/03/05 13:05:09");
}

TEST(Date, NowIsTheHostsLocalTime) {
  // Fourteen digits drop the line end here and the milliseconds of TTOS; at equal length, the
  // order of the texts is that of the times.
  const auto host_time = [] { return test::host_shell("date +%Y%m%d%H%M%S").substr(0, 14); };
  const std::string before = host_time();
  const std::string ours = TTOS(now()).substr(0, 14);
  EXPECT_LE(before, ours);
  EXPECT_LE(ours, host_time());
}

}  // namespace
}  // namespace voltarix
