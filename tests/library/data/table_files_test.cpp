/*
 * Checks how tables and index bags are copied, moved, created, emptied, closed and erased, and how
 * the next code is taken from a table. The copy and move tests compare bytes, names and links on
 * the disk; the later ones open ITEMS or a CODES table and read rows through its orders. The last
 * one sets four peer processes on the same table to show that the codes stay distinct.
 */
#include "library/data/table_files.h"

#include <gmock/gmock.h>

#include <limits>

#include "library/core/removal.h"
#include "library/core/user_context.h"
#include "library/data/order_bags.h"
#include "library/data/shared_access.h"
#include "system/file_system.h"
#include "tests/library/data/items_table.h"
#include "tests/library/data/table_peer.h"
#include "tests/support/folder_link.h"
#include "tests/support/host_shell.h"
#include "tests/support/scratch_folder.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using TableFiles = WithItemsTable;

// Both pairs of helpers keep one rule: a copy overwrites, while a move onto an existing file
// returns false and leaves both files as they were. Once FROM has been moved away, a copy fails
// for want of its source.
TEST_F(TableFiles, ACopyReplacesItsTargetAndAMoveNeverDoes) {
  const struct {
    const char* name;
    bool (*copy)(const std::string&, const std::string&);
    bool (*move)(const std::string&, const std::string&);
  } helpers[] = {{"bags", COPYINDEX, MOVEINDEX}, {"tables", COPYTABLE, MOVETABLE}};
  for (const auto& helper : helpers) {
    SCOPED_TRACE(helper.name);
    put_file("FROM", "new");
    put_file("TO", "old");
    EXPECT_TRUE(helper.copy("FROM", "TO"));
    EXPECT_EQ(file_bytes("TO"), "new");
    EXPECT_EQ(file_bytes("FROM"), "new");

    put_file("TO", "old");
    EXPECT_FALSE(helper.move("FROM", "TO"));
    EXPECT_EQ(file_bytes("TO"), "old");
    EXPECT_EQ(file_bytes("FROM"), "new");
    EXPECT_TRUE(helper.move("FROM", "MOVED"));
    EXPECT_EQ(file_bytes("MOVED"), "new");
    EXPECT_FALSE(file_exists("FROM"));
    EXPECT_FALSE(helper.copy("FROM", "TO"));
    // MOVED has to go before the second round, where a move onto it would be refused.
    EXPECT_TRUE(DELETETABLE("MOVED") && DELETETABLE("TO"));
  }
}

TEST_F(TableFiles, AMoveOfALinkNeverTakesWhatItLeadsTo) {
  const LinkTarget target("OUTSIDE\\CLIENTI.DBF");
  make_file_link("LINK.DBF", target.path());
  EXPECT_FALSE(MOVETABLE("LINK.DBF", "MOVED.DBF"));
  EXPECT_FALSE(MOVEINDEX("LINK.DBF", "MOVED.NTX"));
  EXPECT_EQ(target.state(), target.first);
  // The host's shell sees the link itself, so this shows that the link is still a link and that
  // nothing arrived under the name MOVED.
  EXPECT_EQ(host_shell("test -L LINK.DBF && echo link; ls OUTSIDE; ls MOVED.* 2>/dev/null || true"),
            "link\nCLIENTI.DBF\n");
  // An ordinary file still moves, whatever the case of the name given, and the second move brings
  // ITEMS.DBF back.
  EXPECT_TRUE(MOVETABLE("items.dbf", "MOVED.DBF"));
  EXPECT_TRUE(MOVEINDEX("MOVED.DBF", "ITEMS.DBF"));
}

TEST_F(TableFiles, ACopyOverAFileKeepsTheNameItsFolderGaveIt) {
  put_file("copia.dbf", "old");
  put_file("copia.ntx", "old");
  EXPECT_TRUE(COPYTABLE("ITEMS.DBF", "COPIA.DBF"));
  EXPECT_TRUE(COPYINDEX("ITEMS.DBF", "COPIA.NTX"));
  // The host tells upper from lower case, so a copy that made a new name would be listed as a
  // second file.
  EXPECT_EQ(host_shell("ls copia.* COPIA.* 2>/dev/null || true"), "copia.dbf\ncopia.ntx\n");
  EXPECT_EQ(file_bytes("copia.dbf"), file_bytes("ITEMS.DBF"));
  EXPECT_EQ(file_bytes("copia.ntx"), file_bytes("ITEMS.DBF"));
}

// A data folder on a deep mount, reached through a link: the real paths of its files are longer than Wine can
// give as final paths, and the files are still the folder's own.
TEST_F(TableFiles, ATableInADeepFolderBehindALinkIsServedAsAnyOther) {
  make_deep_folder_link("DATI", "MOUNT", 300);
  // DBCREATE has to replace this file, although it is no table.
  put_file("DATI\\CLIENTI.DBF", "in the way");
  DBCREATE("DATI\\CLIENTI", {{"NAME", 'C', 1}});
  DBUSEAREA("DATI\\CLIENTI");
  DBAPPEND();
  FIELDPUT("NAME", "A");
  ORDCREATE("DATI\\CLIENTI.NTX", {.cKey = "NAME"});
  ORDBUILD("DATI\\CLIENTI", {.cTag = "TWO", .cKey = "NAME"});
  EXPECT_EQ(names(), "A");
  DBCLOSEAREA();

  EXPECT_TRUE(COPYTABLE("DATI\\CLIENTI.DBF", "DATI\\COPIA.DBF"));
  // The same copy again covers the case where the target already exists.
  EXPECT_TRUE(COPYTABLE("DATI\\CLIENTI.DBF", "DATI\\COPIA.DBF"));
  EXPECT_TRUE(MOVETABLE("DATI\\COPIA.DBF", "DATI\\SPOSTATA.DBF"));
  EXPECT_TRUE(DELETETABLE("DATI\\SPOSTATA.DBF"));
  EXPECT_TRUE(DELETEINDEX("DATI\\CLIENTI.NTX"));
  DELFILE("DATI\\CLIENTI.DBF");
  EXPECT_THAT(DIRECTORY("DATI\\*.*"), IsEmpty());
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_F(TableFiles, NoTableIsCreatedOnAFullOrMissingDisk) {
  const std::vector<Field> fields = {{"NAME", 'C', 1}};
  // The last argument is the space asked for; no disk has the largest 64-bit number of bytes free,
  // so the call breaks before NEW.DBF exists.
  EXPECT_THROW(DBGEN("NEW", fields, std::numeric_limits<std::uint64_t>::max()), Break);
  EXPECT_THROW(DBGEN("Q:NEW", fields), Break);
  EXPECT_FALSE(file_exists("NEW.DBF"));
  EXPECT_THAT(boxes.texts(), ElementsAre("Spazio su disco insufficiente.", "Disco non pronto."));
}

// A view bag carries the number of its work area. ITEMS is open in area 12, so closing it from
// area 2 erases VIEW12 and leaves VIEW2.
TEST_F(TableFiles, ClosingAnAliasErasesItsViewBagAndKeepsTheSelectedArea) {
  CREATEDIR("WORK");
  SETTEMP("WORK\\");
  put_file("WORK\\\177VIEW2.NTX", "");
  put_file("WORK\\\177VIEW12.NTX", "");
  DBSELECTAREA(12);
  DBUSEAREA("ITEMS");
  DBSELECTAREA(2);

  // The first two calls find no table to close and do nothing; the third finds ITEMS, as the case
  // of an alias does not matter.
  DBCLOSE();
  DBCLOSE("UNKNOWN");
  DBCLOSE("items");
  EXPECT_EQ(SELECT("ITEMS"), 0);
  EXPECT_EQ(SELECT(), 2);
  EXPECT_FALSE(file_exists("WORK\\\177VIEW12.NTX"));
  EXPECT_TRUE(file_exists("WORK\\\177VIEW2.NTX"));
}

// FIRST leaves out C. SECOND is built last and so is current, which means that the scope from B to
// C is set on it alone.
void open_items_with_two_orders() {
  DBUSEAREA("ITEMS");
  ORDBUILD("FIRST", {.cKey = "NAME", .conditions = {.cFor = "NAME != 'C'"}});
  ORDBUILD("SECOND", {.cKey = "NAME"});
  ORDSCOPE(Scope::kTop, "B");
  ORDSCOPE(Scope::kBottom, "C");
}

TEST_F(TableFiles, AnEmptiedTableKeepsItsBagsItsOrderAndItsScope) {
  open_items_with_two_orders();
  DBZAP();
  EXPECT_EQ(LASTREC(), 0);
  for (const char* name : {"D", "C", "B", "A"}) {
    DBAPPEND();
    FIELDPUT("NAME", name);
  }
  // SECOND still has its scope, so D and A stay hidden. FIRST has no scope but still has its
  // condition, so it shows all but C.
  EXPECT_EQ(names(), "BC");
  ORDSETFOCUS(1);
  EXPECT_EQ(names(), "ABD");
}

// ORDSETFOCUS() at the end shows that counting leaves the current order as it was.
TEST_F(TableFiles, RowsAreCountedWithinTheScopeOfTheCurrentOrder) {
  open_items_with_two_orders();
  EXPECT_EQ(TOTREC(false), 2);
  EXPECT_EQ(TOTREC(), 1);
  EXPECT_EQ(ORDSETFOCUS(), "SECOND");
}

// Can be called again in one test, as it closes all tables before it makes CODES anew. The final
// DBUNLOCK frees the record that the last append left locked.
void create_codes(const std::vector<std::string>& codes) {
  DBCLOSEALL();
  DBCREATE("CODES", {{"CODICE", 'C', 10}});
  DBOPEN("CODES", {.lShared = true});
  for (const std::string& code : codes) {
    DBAPPEND();
    FIELDPUT("CODICE", code);
  }
  DBUNLOCK();
}

// Codes are right-aligned in the ten characters of the field. Empty records at the end are passed
// over, so "41" gives 42; one more than 9999999999 needs eleven digits and comes out as 0.
TEST_F(TableFiles, TheNextCodeFollowsTheLastOneThatIsNotEmpty) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "         1"},
      {{"", ""}, "         1"},
      {{"41", "", ""}, "        42"},
      {{"9999999999"}, "         0"},
  };
  for (const auto& [codes, next] : cases) {
    create_codes(codes);
    EXPECT_EQ(NEXTCODE(), next);
  }
}

// The order sorts the codes as text: 50, 7, 90. The next code is 8, after the last record, and not
// 91, after the last key; the table stays on record 2, the first of the order.
TEST_F(TableFiles, TakingACodeKeepsThePlaceAndLocksOnlyWhenAsked) {
  create_codes({"90", "50", "7"});
  ORDBUILD("CODES", {.cKey = "CODICE"});
  DBUSEAREA("CODES", {.lNewArea = true, .cAlias = "OTHER", .lShared = true});
  // The locking round comes first, since in the other round RLOCK succeeds and OTHER then keeps a
  // lock of its own.
  for (const bool lock : {true, false}) {
    DBSELECTAREA("CODES");
    EXPECT_EQ(NEXTCODE(lock), "         8");
    EXPECT_EQ(ORDNUMBER(), 1);
    EXPECT_EQ(RECNO(), 2);
    DBSELECTAREA("OTHER");
    EXPECT_EQ(RLOCK(), !lock);
  }
}

// Four peers take 50 codes each, which makes 200 records. A code taken twice or passed over would
// no longer equal its record number.
TEST_F(TableFiles, FourProgramsNeverTakeTheSameCode) {
  create_codes({});
  run_four_peers_at_once("take-codes");

  EXPECT_EQ(LASTREC(), 200);
  for (DBGOTOP(); !DBEOF(); DBSKIP()) ASSERT_EQ(VAL(FIELDGET("CODICE").text()), RECNO());
}

}  // namespace
}  // namespace voltarix::test
