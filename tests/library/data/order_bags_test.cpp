/*
 * Tests how index files are named, opened and listed for the open ITEMS table. Orders belong to
 * the work area, so tests clear the list before reopening files by name.
 */
#include "library/data/order_bags.h"

#include <gmock/gmock.h>

#include "system/file_system.h"
#include "tests/library/data/items_table.h"

namespace voltarix::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class OrderBags : public WithItemsTable {
 protected:
  OrderBags() { DBUSEAREA("ITEMS"); }

  std::string path_of(const std::string& name) const { return library.path() + "\\" + name; }
};

TEST_F(OrderBags, OnlyAFileNameWithoutADotGetsTheExtension) {
  // The dot in the folder's name must not pass for an extension: "first" still gets .NTX, whereas
  // "second.cdx" keeps its own.
  CREATEDIR("V1.0");
  ORDBUILD("V1.0\\first", {.cKey = "NAME"});
  ORDBUILD("second.cdx", {.cKey = "NAME"});
  ORDLISTCLEAR();
  EXPECT_THAT(ORDLIST(), IsEmpty());

  ORDADD("V1.0\\first");
  ORDADD("second.cdx");
  EXPECT_THAT(ORDLIST(), ElementsAre(path_of("V1.0\\FIRST.NTX"), path_of("SECOND.CDX")));
  EXPECT_EQ(ORDBAGNAME("second"), path_of("SECOND.CDX"));
  EXPECT_FALSE(ISINDEX("V1.0\\first"));
}

TEST_F(OrderBags, TheKeyIsStoredWithoutItsFieldPrefixes) {
  // Only the prefix spelled with blanks around the arrow is removed.
  ORDBUILD("ITEMS", {.cKey = "FIELD -> NAME + FIELD -> NAME + FIELD->NAME"});
  EXPECT_EQ(ORDKEY(), "NAME + NAME + FIELD->NAME");
  EXPECT_EQ(names(), "ABCD");
}

TEST_F(OrderBags, AListBringsTheOrdersBackUnderTheirNumbers) {
  ORDBUILD("PAIR", {.cTag = "ONE", .cKey = "NAME"});
  ORDBUILD("PAIR", {.cTag = "TWO", .cKey = "RECNO()"});
  ORDBUILD("DROPPED", {.cKey = "NAME"});
  ORDBUILD("LAST", {.cKey = "NAME"});

  // Leaves out the named bag, found despite its relative path, small letters and absent extension.
  // PAIR is listed once for each of its two orders, so LAST becomes number 3.
  const BagList kept = ORDLIST(".\\dropped");
  EXPECT_THAT(kept, ElementsAre(path_of("PAIR.NTX"), path_of("PAIR.NTX"), path_of("LAST.NTX")));
  ORDLISTCLEAR();
  ORDLIST(kept);
  EXPECT_EQ(ORDLIST(), kept);
  EXPECT_EQ(ORDSETFOCUS(), "ONE");
  ORDSETFOCUS("LAST");
  EXPECT_EQ(ORDNUMBER(), 3);
}

}  // namespace
}  // namespace voltarix::test
