#include "library/forms/browse_search.h"

#include <gmock/gmock.h>

#include <vector>

#include "kit/message_loop.h"
#include "library/data/order_bags.h"
#include "library/data/shared_access.h"
#include "library/data/views.h"
#include "tests/library/forms/towns.h"
#include "tests/support/input.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;

class BrowseSearch : public TownsBrowse {
 protected:
  BrowseSearch() { KEYSEARCH(); }

  void search_with(void (*routine)(TWBrowse&, int, const std::string&), const std::string& argument) {
    grid->bKeyChar = [=, this](int key, LPARAM) { routine(*grid, key, argument); };
  }

  /// The current row after each key.
  std::vector<std::string> rows_after(std::string_view keys) {
    std::vector<std::string> rows;
    for (const char key : keys) {
      type_text({&key, 1});
      SYSREFRESH();
      rows.push_back(current());
    }
    return rows;
  }

  /// Browses every live town by an order of its own, without scope or view.
  static void order_by(const std::string& key) {
    const SelectedArea area("TOWNS");
    DBCLEARVIEW();
    ORDBUILD("OTHER", {.cKey = key});
  }
};

TEST_F(BrowseSearch, TypeAheadKeepsTheLongestTextThatWasFound) {
  order_by("REGION + UPPER(NAME)");
  STABILIZE(*grid);
  search_with(KEYSEARCH, "LA");
  // "LARIANO" is deleted, and "ROV" is found only in another region.
  EXPECT_THAT(rows_after("rov"), ElementsAre("Rieti", "Rocca [Alta]", "Rocca [Alta]"));
  EXPECT_THAT(rows_after("N\b\b"), ElementsAre("Ronciglione", "Rocca [Alta]", "Rieti"));
  EXPECT_THAT(rows_after("ia\b\b\b"), ElementsAre("Rieti", "Rieti", "Rieti", "Anzio", "Anzio"));
  EXPECT_EQ(rows_after("rocca [").back(), "Rocca [Alta]");
}

TEST_F(BrowseSearch, TypeAheadStartsAnewAfterAMoveOrAReset) {
  search_with(KEYSEARCH, "LA");
  EXPECT_THAT(rows_after("rt"), ElementsAre("Rieti", "Rieti"));
  press_key(VK_DOWN);
  EXPECT_THAT(rows_after("tv"), ElementsAre("Tivoli", "Tivoli"));
  KEYSEARCH();
  EXPECT_THAT(rows_after("v"), ElementsAre("Viterbo"));
}

TEST_F(BrowseSearch, TypeAheadThatFindsNothingLeavesARowDeletedMeanwhile) {
  search_with(KEYSEARCH, "LA");
  go_to("Roma");
  DBOPEN("TOWNS", {.cAlias = "OTHER", .lShared = true});
  DBGOTO(2);
  DBDEL();
  DBCLOSEAREA();
  EXPECT_THAT(rows_after("z"), ElementsAre("Ronciglione"));
}

TEST_F(BrowseSearch, ALetterWalksDownItsRowsAndStartsOver) {
  search_with(KEYSEEK, "LA");
  EXPECT_THAT(rows_after("r"), ElementsAre("Rieti"));
  EXPECT_EQ(grid->nRowPos, 1);
  EXPECT_THAT(rows_after("Rrr"), ElementsAre("Rocca [Alta]", "Roma", "Ronciglione"));
  EXPECT_EQ(grid->nRowPos, 4);
  EXPECT_THAT(rows_after("r"), ElementsAre("Rieti"));
  EXPECT_EQ(grid->nRowPos, 1);
  EXPECT_EQ(changes, 5);
}

TEST_F(BrowseSearch, ALetterFindsASmallInitialBehindAPrefixInCapitals) {
  search_with(KEYSEEK, "LA");
  EXPECT_THAT(rows_after("Dd"), ElementsAre("de Sanctis", "de Sanctis"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(grid->nRowPos, grid->nRowCount());
}

TEST_F(BrowseSearch, ALetterWalksBehindAPrefixInSmallLetters) {
  order_by("LOWER(REGION) + NAME");
  STABILIZE(*grid);
  search_with(KEYSEEK, "la");
  EXPECT_THAT(rows_after("rrr"), ElementsAre("Rieti", "Rocca [Alta]", "Roiate"));
}

TEST_F(BrowseSearch, ALetterFindsNothingInAnOrderOfNumbers) {
  order_by("PEOPLE");
  STABILIZE(*grid);
  const std::string first = current();
  search_with(KEYSEEK, "");
  EXPECT_THAT(rows_after("2r"), ElementsAre(first, first));
}

TEST_F(BrowseSearch, LocateGoesRoundByTheValueOfAnExpression) {
  search_with(KEYLOCATE, "SUBSTR(NAME, 2)");
  EXPECT_THAT(rows_after("IiiI"), ElementsAre("Rieti", "Tivoli", "Viterbo", "Rieti"));
  changes = 0;
  EXPECT_THAT(rows_after("ee"), ElementsAre("de Sanctis", "de Sanctis"));
  EXPECT_EQ(changes, 1);
}

TEST_F(BrowseSearch, NoSearchReachesAHiddenRecordOrTakesAnotherKindOfKey) {
  // Bracciano is deleted and L'Aquila is out of scope.
  const std::string fruitless = "bl\"]\xE0\x7F\x01";
  go_to("Roma");
  changes = 0;
  for (const unsigned char key : fruitless) {
    KEYSEARCH(*grid, key, "LA");
    KEYSEEK(*grid, key, "LA");
    KEYLOCATE(*grid, key, "NAME");
    KEYLOCATE(*grid, key, "IF(NAME = 'Tivoli', CHR(224), CHR(1))");
    EXPECT_EQ(current(), "Roma") << key;
  }
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace voltarix::test
