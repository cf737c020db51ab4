#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tables/commands.h"
#include "tests/support/message_boxes.h"
#include "tests/support/started_library.h"

namespace voltarix::test {

/// A started library with the closed table ITEMS, whose field NAME holds "C", "A", "D" and "B".
class WithItemsTable : public ::testing::Test {
 protected:
  WithItemsTable() {
    DBCREATE("ITEMS", {{"NAME", 'C', 1}});
    DBUSEAREA("ITEMS");
    for (const char* name : {"C", "A", "D", "B"}) {
      DBAPPEND();
      FIELDPUT("NAME", name);
    }
    DBCLOSEAREA();
  }

  /// The names of the rows, joined in the current order. Leaves the work area at the end of file.
  static std::string names() {
    std::string joined;
    for (DBGOTOP(); !DBEOF(); DBSKIP()) joined += FIELDGET("NAME").text();
    return joined;
  }

  StartedLibrary library;
  MessageBoxAnswerer boxes;
};

}  // namespace voltarix::test
