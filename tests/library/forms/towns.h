#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "controls/browse.h"
#include "tests/support/message_boxes.h"
#include "tests/support/started_library.h"

namespace voltarix::test {

inline constexpr int kTownNameLength = 20;

/// Creates the table TOWNS (NAME, REGION, CODE, PEOPLE, FOUNDED, NOTES, COASTAL), closed, and the bags
/// BYNAME (the name in capitals), BYREGION (region and name as they are written) and BYPEOPLE. Its records
/// lie in no order, and some of them are deleted.
void create_towns();

/// Every record's name, in record order and with a "*" before a deleted one, as another user finds them.
std::string stored_towns();

/// A focused browse, five rows high, over a view of the towns of the region "LA" with more than 1000 people:
/// Anzio, Rieti, Rocca [Alta], Roma, Ronciglione, Tivoli, Viterbo, de Sanctis. Another area is selected.
class TownsBrowse : public testing::Test {
 protected:
  TownsBrowse();

  /// The name at the current record, after a check that scroll bar and picture agree with the table.
  std::string current();
  void go_to(const std::string& name);

  StartedLibrary library;
  MessageBoxAnswerer boxes;
  TWindow window{{.bounds = RECT{100, 100, 500, 400}}};
  TWBrowse* grid = nullptr;
  int changes = 0;
};

}  // namespace voltarix::test
