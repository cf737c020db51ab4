#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/error.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "tables/commands.h"
#include "tables/orders.h"
#include "tests/support/memory_storage.h"
#include "tests/support/raised_error.h"

namespace voltarix::test {

inline std::string text_of(std::string_view field) { return RTRIM(FIELDGET(field).text()); }

/// The record numbers that skipping visits, from the top.
inline std::vector<int> visited_records() {
  std::vector<int> records;
  for (DBGOTOP(); !DBEOF(); DBSKIP()) records.push_back(RECNO());
  return records;
}

inline std::vector<std::string> visited_texts(std::string_view field) {
  std::vector<std::string> texts;
  for (DBGOTOP(); !DBEOF(); DBSKIP()) texts.push_back(text_of(field));
  return texts;
}

inline void create_people() {
  DBCREATE("people",
           {{"NAME", 'C', 12}, {"AMOUNT", 'N', 8, 2}, {"BORN", 'D'}, {"ACTIVE", 'L'}, {"NOTES", 'M'}});
}

/// Appends a record for each name, with its record number for an amount.
inline void add_people(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    DBAPPEND();
    FIELDPUT("NAME", name);
    FIELDPUT("AMOUNT", RECNO());
  }
  DBUNLOCK();
}

/// Tables in memory, with deleted records hidden.
class TableTest : public testing::Test {
 protected:
  TableTest() { settings().deleted = true; }

  /// Leaves the table open, shared, in the selected area.
  static void start_with(const std::vector<std::string>& names) {
    create_people();
    DBUSEAREA("people", {.lShared = true});
    add_people(names);
  }

  /// Opens the table once more, as another process would, under the alias OTHER, and stays in this area.
  static void open_other(const std::string& bag = "") {
    const SelectedArea area;
    DBUSEAREA("people", {.lNewArea = true, .cAlias = "OTHER", .lShared = true});
    if (!bag.empty()) ORDLISTADD(bag);
  }

  ScopedValue<Settings> saved_{settings()};
  MemoryStorage disk_;
};

}  // namespace voltarix::test
