#include "library/data/table_files.h"

#include <gmock/gmock.h>

#include <limits>

#include "library/core/user_context.h"
#include "system/file_system.h"
#include "tests/library/data/items_table.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

using ::testing::ElementsAre;

using TableFiles = WithItemsTable;

TEST_F(TableFiles, NoTableIsCreatedOnAFullOrMissingDisk) {
  const std::vector<Field> fields = {{"NAME", 'C', 1}};
  EXPECT_THROW(DBGEN("NEW", fields, std::numeric_limits<std::uint64_t>::max()), Break);
  EXPECT_THROW(DBGEN("Q:NEW", fields), Break);
  EXPECT_FALSE(file_exists("NEW.DBF"));
  EXPECT_THAT(boxes.texts(), ElementsAre("Spazio su disco insufficiente.", "Disco non pronto."));
}

TEST_F(TableFiles, ClosingAnAliasErasesItsViewBagAndKeepsTheSelectedArea) {
  CREATEDIR("WORK");
  SETTEMP("WORK\\");
  put_file("WORK\\\177VIEW2.NTX", "");
  put_file("WORK\\\177VIEW12.NTX", "");
  DBSELECTAREA(12);
  DBUSEAREA("ITEMS");
  DBSELECTAREA(2);

  DBCLOSE();
  DBCLOSE("UNKNOWN");
  DBCLOSE("items");
  EXPECT_EQ(SELECT("ITEMS"), 0);
  EXPECT_EQ(SELECT(), 2);
  EXPECT_FALSE(file_exists("WORK\\\177VIEW12.NTX"));
  EXPECT_TRUE(file_exists("WORK\\\177VIEW2.NTX"));
}

}  // namespace
}  // namespace voltarix::test
