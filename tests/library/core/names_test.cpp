/*
 * Checks the names made up for new files and work areas. File names come from date and time and
 * must stay unique against files already on disk; aliases come from the number of the first free
 * area.
 */
#include "library/core/names.h"

#include <gtest/gtest.h>

#include <set>

#include "tables/commands.h"
#include "tests/support/raised_error.h"
#include "tests/support/started_library.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

TEST(Names, AUniqueNameIsTheDateAndTheRoundedHundredths) {
  const Date day(2024, 3, 9);
  // Milliseconds are rounded to hundredths: 4 gives 0, 1235 gives 124, and the last millisecond of
  // the day gives 8640000, without moving to the next date.
  EXPECT_EQ(unique_name_at({day, 4}), "\177202403090");
  EXPECT_EQ(unique_name_at({day, 1235}), "\17720240309124");
  EXPECT_EQ(unique_name_at({day, kMillisecondsPerDay - 1}), "\177202403098640000");
}

TEST(Names, NoNameIsGivenTwice) {
  std::set<std::string> names;
  for (int count = 0; count < 10; ++count) EXPECT_TRUE(names.insert(GETNEWFNAME()).second);
}

TEST(Names, AUniqueFileIsNeverOneThatAnotherProcessTook) {
  const StartedLibrary library;
  // Take the names of the coming second, as far as the clock has not passed them meanwhile.
  for (DateTime moment = now(), end = {moment.date, moment.milliseconds + 1000}; moment < end;
       moment.milliseconds += 10) {
    put_file("CMD_" + unique_name_at(moment) + ".TMP", "taken");
  }
  const std::size_t taken = DIRECTORY("CMD_*.TMP").size();

  // Empty contents show that a new file was made, not one holding "taken" reused.
  EXPECT_EQ(file_bytes(create_unique_file("CMD_", ".TMP")), "");
  EXPECT_EQ(DIRECTORY("CMD_*.TMP").size(), taken + 1);
  EXPECT_EQ(raised_error([] { create_unique_file("NOWHERE\\", ".TMP"); }).osCode, ERROR_PATH_NOT_FOUND);
}

TEST(Names, TheAliasIsThatOfTheFirstFreeArea) {
  const StartedLibrary library;
  DBCREATE("ITEMS", {{"NAME", 'C', 5}});
  for (int count = 0; count < 2; ++count) {
    DBUSEAREA("ITEMS", {.lNewArea = true, .cAlias = GETNEWALIAS(), .lShared = true});
  }
  // Areas 1 and 2 are in use, so the next alias is ALIAS003. Asking for it must leave area 1
  // selected.
  DBSELECTAREA("ALIAS001");
  EXPECT_EQ(GETNEWALIAS(), "ALIAS003");
  EXPECT_EQ(SELECT(), 1);
}

}  // namespace
}  // namespace voltarix::test
