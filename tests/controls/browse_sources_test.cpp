/*
 * Runs one browse over rows held by a table, an array or a recordset, and checks that it keeps its
 * place when the rows change without its knowledge. Most tests build a rig, place a row on a known
 * screen line, alter the source directly and then give the browse a chance to notice through a
 * paint, a key or Stabilize. The outcome is read back from the source's current row, the scroll
 * position and the row numbers found in the picture. A second work area or a second process plays
 * the other user. Later tests cover what a single source does: table records and memos, recordset
 * failures and binding.
 */
#include <gmock/gmock.h>

#include "kit/message_loop.h"
#include "tables/commands.h"
#include "tables/orders.h"
#include "tests/controls/browse_rig.h"
#include "tests/support/child_process.h"
#include "tests/support/input.h"
#include "tests/support/message_boxes.h"
#include "tests/support/raised_error.h"
#include "tests/support/scratch_folder.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Holds no state: each test builds its own rig from GetParam(), so the expected numbers have to
// suit all three kinds of source.
class EverySource : public testing::TestWithParam<SourceKind> {};

// The skips run in order on one rig, each starting where the one before ended. From row 5 a skip
// of 100 passes only 5 rows and stops on 10; from row 7 a skip of -100 passes -6 and stops on 1.
TEST_P(EverySource, SkipStopsAtTheEndsAndCountsTheRowsPassed) {
  BrowseRig rig(GetParam(), 10);
  const struct {
    int asked, moved, reached;
  } skips[] = {{-1, 0, 1}, {4, 4, 5}, {100, 5, 10}, {1, 0, 10}, {-3, -3, 7}, {0, 0, 7}, {-100, -6, 1}};
  // Remembered because the table's area is not the selected one: Skip has to work in it and then
  // leave the program's selection as it was.
  const int area = SELECT();
  for (const auto& [asked, moved, reached] : skips) {
    EXPECT_EQ(rig.grid->Skip(asked), moved) << asked;
    EXPECT_EQ(rig.current(), reached) << asked;
  }
  EXPECT_EQ(SELECT(), area);
}

TEST_P(EverySource, StabilizeFindsTheRowThatOthersMovedTo) {
  BrowseRig rig(GetParam(), 100);
  rig.color_rows_by_number();
  rig.place(98, 8);
  int changes = 0;
  rig.grid->bChange = [&](TWBrowse&) { ++changes; };
  // Without the focus to begin with, the test can tell Stabilize(false), which leaves the focus
  // alone, from STABILIZE, which takes it.
  SetFocus(nullptr);

  rig.move_source_to(99);
  rig.grid->Stabilize(false);
  EXPECT_EQ(rig.grid->oVScroll->GetPos(), 99);
  EXPECT_THAT(rig.numbers_shown(), ElementsAre(91, 92, 93, 94, 95, 96, 97, 98, 0, 100));
  EXPECT_EQ(rig.current(), 99);
  EXPECT_NE(GetFocus(), rig.grid->hWnd);

  STABILIZE(*rig.grid);
  EXPECT_EQ(changes, 2) << "also when nothing moved";
  EXPECT_EQ(GetFocus(), rig.grid->hWnd);

  // One past the last of the 100 rows, where there is nothing to show. The browse settles on row
  // 100.
  rig.move_source_to(101);
  rig.grid->Stabilize();
  EXPECT_EQ(rig.current(), 100);
  EXPECT_EQ(rig.grid->oVScroll->GetPos(), 100);
}

TEST_P(EverySource, RowsThatVanishAreNeverRead) {
  BrowseRig rig(GetParam(), 50);
  rig.color_rows_by_number();
  rig.place(40, 2);

  rig.shrink_to(42);
  rig.repainted();
  EXPECT_THAT(rig.numbers_shown(), ElementsAre(33, 34, 35, 36, 37, 38, 39, 0, 41, 42));

  // Whatever comes first notices: a paint message, a change of focus, a move.
  rig.shrink_to(30);
  rig.repainted();
  EXPECT_THAT(rig.numbers_shown(), ElementsAre(21, 22, 23, 24, 25, 26, 27, 28, 29, 0));
  rig.shrink_to(4);
  SetFocus(nullptr);
  SYSREFRESH();
  EXPECT_THAT(rig.numbers_shown(), ElementsAre(1, 2, 3, 0));
  rig.shrink_to(3);
  // Row 4 has just vanished, so the browse first falls back to row 3, and the move up then leads
  // from there to row 2.
  rig.grid->GoUp();
  EXPECT_THAT(rig.numbers_shown(), ElementsAre(1, 0, 3));
  EXPECT_EQ(rig.current(), 2);
  rig.shrink_to(0);
  rig.grid->GoDown();
  EXPECT_THAT(rig.numbers_shown(), IsEmpty());
}

TEST_P(EverySource, AnEmptyOrDetachedSourceIgnoresTheUser) {
  for (const bool detached : {false, true}) {
    BrowseRig rig(GetParam(), detached ? 20 : 0);
    TWBrowse& grid = *rig.grid;
    if (detached) {
      // Clearing the alias takes the browse off its source, and closing the work areas leaves no
      // table to fall back on. From here it has to behave as if it had no rows.
      grid.cAlias.clear();
      DBCLOSEALL();
      grid.Stabilize();
    }
    // Any attempt to read a row becomes an exception. The return type is written out because a
    // body that only throws would otherwise be deduced as void.
    grid.bLine = [](TWBrowse&) -> BrowseLine { throw std::logic_error("read"); };
    grid.bChange = [](TWBrowse&) { ADD_FAILURE(); };
    grid.bLClicked = [](auto&&...) { ADD_FAILURE(); };
    for (const int key : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_END, VK_HOME}) grid.SendMsg(WM_KEYDOWN, key);
    grid.SendMsg(WM_VSCROLL, SB_THUMBTRACK);
    grid.LButtonDown(rig.top_of(1), 10, 0);
    SetFocus(nullptr);
    SYSREFRESH();
    rig.repainted();
    EXPECT_THAT(rig.numbers_shown(), IsEmpty());
    EXPECT_EQ(grid.nRowPos, 1);
  }
}

TEST_P(EverySource, ARowThatFailsToPaintLeavesTheCurrentRowAlone) {
  BrowseRig rig(GetParam(), 30);
  rig.place(15, 3);
  rig.grid->bLine = [&](TWBrowse&) { return rig.current() == 19 ? throw Break() : BrowseLine{}; };
  EXPECT_THROW(rig.grid->DrawBrowse(), Break);
  EXPECT_EQ(rig.current(), 15);
}

// The names from name_of become part of the test names, so they have to be unique and consist of
// letters, digits and underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(Browse, EverySource,
                         testing::Values(SourceKind::kTable, SourceKind::kArray, SourceKind::kRecordset),
                         [](const auto& kind) { return name_of(kind.param); });

// The name ADO alone announces a recordset, so a table's alias that merely begins that way must
// not be taken for one. With no alias in the options the browse adopts the selected work area.
// That area stands on its last row, which is why the scroll position must equal the key count.
TEST(BrowseTable, AnAliasThatLooksLikeAnotherSourceIsStillATable) {
  BrowseRig rig(SourceKind::kTable, 5);
  for (const char* alias : {"ADOS", "ARRAYS"}) {
    DBUSEAREA("ROWS", {.cAlias = alias, .lShared = true});
    DBGOBOTTOM();
    const TWBrowse& grid = TWBrowse::New(*rig.window, {});
    EXPECT_EQ(grid.cAlias, alias);
    EXPECT_EQ(grid.oVScroll->GetPos(), ORDKEYCOUNT()) << alias;
  }
}

TEST(BrowseTable, ADeletedCurrentRecordGivesWayToTheNext) {
  BrowseRig rig(SourceKind::kTable, 5);
  rig.color_rows_by_number();
  rig.place(3, 3);
  // The lock and the deletion act on the selected work area, which in a rig is not the browse's
  // own until it is selected here.
  const SelectedArea area(BrowseRig::kAlias);
  RLOCK();
  DBDELETE();
  DBUNLOCK();
  rig.grid->Stabilize();
  EXPECT_EQ(rig.current(), 4);
  EXPECT_THAT(rig.numbers_shown(), ElementsAre(1, 2, 0, 5));
}

TEST(BrowseTable, KeepsItsRecordWhenAnotherUserDeletesTheRowsAboveIt) {
  BrowseRig rig(SourceKind::kTable, 8);
  rig.color_rows_by_number();
  rig.place(6, 6);
  // Opening the same file in a second work area makes this loop another user: the browse's area
  // gets no notice of the deletions. The file lock covers all the records that the loop deletes.
  DBUSEAREA("ROWS", {.cAlias = "OTHER", .lShared = true});
  FLOCK();
  for (; !DBEOF(); DBSKIP()) {
    if (FIELDGET("NUMBER").number() <= 4) DBDELETE();
  }
  DBUNLOCK();

  rig.repainted();
  EXPECT_EQ(rig.current(), 6);
  EXPECT_EQ(rig.grid->oVScroll->GetPos(), 2);
  EXPECT_THAT(rig.numbers_shown(), ElementsAre(5, 0, 7, 8));
}

/// Changes the key of a row as another user, which moves it or, outside the scope, takes it away.
void rekey_row(int number, const std::string& key) {
  // Area 0 stands for a free work area, so the table opened below does not push out one that a
  // test is using.
  const SelectedArea free_area(0);
  DBUSEAREA("ROWS", {.cAlias = "OTHER", .lShared = true});
  // The order has to be open while the field is written; otherwise the new key would not reach the
  // index and the row would not move.
  ORDLISTADD("ROWS");
  ASSERT_TRUE(__DBLOCATE([&] { return FIELDGET("NUMBER").number() == number; }));
  RLOCK();
  FIELDPUT("KEY", key);
  DBCLOSEAREA();
}

TEST(BrowseTable, KeepsItsRecordWhenAnotherUserTakesARowAwayDuringAPaint) {
  BrowseRig rig(SourceKind::kTable, 20);
  rig.place(3, 3);
  rig.grid->bLine = [&](TWBrowse&) {
    // When row 8 is painted, five rows have been passed since row 3, and now row 5 between them
    // disappears. Going back by five rows would end on row 2 (7, 6, 4, 3, 2), so the browse has to
    // return to the record and not by a count.
    if (rig.current() == 8) rekey_row(5, "Z");
    return BrowseLine{};
  };
  rig.grid->DrawBrowse();
  EXPECT_EQ(rig.current(), 3);
}

// The appended record belongs to the table but not to the browse's rows, and a failed seek leaves
// the area at its end. A paint may correct neither position, since the program is still working
// there.
TEST(BrowseTable, APaintLeavesTheProgramOnARecordThatIsNoRow) {
  BrowseRig rig(SourceKind::kTable, 5);
  rig.grid->bLine = [](TWBrowse&) { return BrowseLine{}; };
  const SelectedArea area(BrowseRig::kAlias);
  DBAPPEND();
  rig.repainted();
  EXPECT_EQ(RECNO(), LASTREC());

  ASSERT_FALSE(DBSEEK("Missing"));
  rig.repainted();
  EXPECT_TRUE(DBEOF());
}

TEST(BrowseTable, NeverShowsTheLastRowTwiceWhenAnotherUserHasReorderedTheRows) {
  BrowseRig rig(SourceKind::kTable, 5);
  rig.color_rows_by_number();
  rig.place(4, 4);
  rekey_row(5, "M");
  rig.grid->GoDown();
  EXPECT_THAT(rig.numbers_shown(), ElementsAre(5, 1, 2, 3, 0));
  EXPECT_EQ(rig.current(), 4);
}

// Down, Up, Up from row 1 of 1, 2, 3 once rows 4 and 5 have been added above it: the key, the row then
// current, the scroll position and the rows shown (0 for the current one, which is painted in another
// colour).
struct Move {
  int key, current, position;
  std::vector<int> shown;
};
// The order has become 4, 5, 1, 2, 3, so the move down from 1 lands on row 2 at position 4. The
// moves up then pass row 1 at position 3 and reach row 5 at position 2.
const Move kMovesPastRowsAddedAbove[] = {
    {VK_DOWN, 2, 4, {4, 5, 1, 0, 3}},
    {VK_UP, 1, 3, {4, 5, 0, 2, 3}},
    {VK_UP, 5, 2, {4, 0, 1, 2, 3}},
};

TEST(BrowseTable, ShowsTheRowsThatAnotherCopyAddsAboveTheCurrentOneWithoutAGap) {
  BrowseRig rig(SourceKind::kTable, 3);
  rig.array = {1, 2, 3, 4, 5};
  rig.color_rows_by_number();
  rig.place(1, 1);
  // The peer must have finished before a key is pressed, or the moves could run ahead of its rows.
  // Nothing after this means anything if it failed, hence the assertion.
  ASSERT_EQ(ChildProcess(built_program("browse_peer.exe"), "4 5").wait(), 0U);

  for (const auto& [key, current, position, shown] : kMovesPastRowsAddedAbove) {
    press_key(key);
    SYSREFRESH();
    EXPECT_EQ(rig.current(), current);
    EXPECT_EQ(rig.grid->oVScroll->GetPos(), position);
    EXPECT_EQ(rig.numbers_shown(), shown) << "after the move to " << current;
    // Comparing the picture left by scrolling with a full repaint exposes lines that were copied
    // wrongly or left stale.
    EXPECT_TRUE(rig.picture() == rig.repainted());
  }
  save_screenshot(rig.window->hWnd, "browse_rows_added_above");
}

TEST(BrowseArrayAndRecordset, ShowRowsAddedAndTakenAwayAboveTheCurrentOneWithoutAGap) {
  for (const SourceKind kind : {SourceKind::kArray, SourceKind::kRecordset}) {
    BrowseRig rig(kind, 3);
    rig.color_rows_by_number();
    rig.place(1, 1);
    // What the program does to its array, or what the recordset shows once another user's rows arrive.
    const auto change_above = [&](std::vector<int> added, int taken) {
      rig.array.erase(rig.array.begin(), rig.array.begin() + taken);
      rig.array.insert(rig.array.begin(), added.begin(), added.end());
      const int shift = std::ssize(added) - taken;
      rig.grid->nAt += shift;
      rig.recordset.position += shift;
      rig.recordset.rows = std::ssize(rig.array);
    };
    change_above({4, 5}, 0);
    for (const auto& [key, current, position, shown] : kMovesPastRowsAddedAbove) {
      press_key(key);
      SYSREFRESH();
      EXPECT_EQ(rig.current(), current) << name_of(kind);
      EXPECT_EQ(rig.grid->oVScroll->GetPos(), position) << name_of(kind);
      EXPECT_EQ(rig.numbers_shown(), shown) << name_of(kind) << " after the move to " << current;
    }
    // Row 5 is current at position 2. Without row 4 above it the order is 5, 1, 2, 3 and its
    // position 1, so the next move down reaches row 1.
    change_above({}, 1);
    press_key(VK_DOWN);
    SYSREFRESH();
    EXPECT_EQ(rig.current(), 1) << name_of(kind);
    EXPECT_EQ(rig.numbers_shown(), std::vector<int>({5, 0, 2, 3})) << name_of(kind);
  }
}

// In the first case row 1 moves behind row 12, the current last row, and the key down finds it at
// position 12. In the second, row 12 moves in front of row 1, and the key up finds it at position
// 1. Both started at an end of the rows, where the browse could wrongly believe that nothing
// follows.
TEST(BrowseTable, ReachesTheRowThatAnotherUserMovesPastTheCurrentOne) {
  const struct {
    int current, screen_row, moved;
    std::string key;
    int key_pressed;
    std::vector<int> shown;
  } cases[] = {
      {12, 10, 1, "MZ", VK_DOWN, {4, 5, 6, 7, 8, 9, 10, 11, 12, 0}},
      {1, 1, 12, "M", VK_UP, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const auto& [current, screen_row, moved, key, key_pressed, shown] : cases) {
    BrowseRig rig(SourceKind::kTable, 12);
    rig.color_rows_by_number();
    rig.place(current, screen_row);
    rekey_row(moved, key);
    press_key(key_pressed);
    SYSREFRESH();
    EXPECT_EQ(rig.current(), moved);
    EXPECT_EQ(rig.grid->oVScroll->GetPos(), key_pressed == VK_UP ? 1 : 12);
    EXPECT_EQ(rig.numbers_shown(), shown) << "row " << moved;
  }
}

TEST(BrowseTable, AMemoOfAnotherKindIsReportedAsNotSupportedAndNotAsDamaged) {
  BrowseRig rig(SourceKind::kTable, 1);
  DBCREATE("NOTED", {{"NAME", 'C', 8}, {"NOTES", 'M'}});
  DBUSEAREA("NOTED", {.lNewArea = true});
  DBAPPEND();
  FIELDPUT("NOTES", "a picture");
  // Closed before its memo file is altered, so that the reopened table reads the changed bytes.
  DBCLOSEAREA();
  // The memo's kind, in the first 4 bytes of its block after the header, becomes that of a picture.
  std::string memos = file_bytes("NOTED.DBT");
  // The header fills the first 512 bytes and the kind is stored high byte first, so its lowest
  // byte is at offset 515.
  memos[512 + 3] = '\0';
  put_file("NOTED.DBT", memos);
  DBUSEAREA("NOTED", {.lNewArea = true, .lShared = true});

  MessageBoxAnswerer boxes{IDCANCEL};
  EXPECT_THROW(
      {
        TWBrowse::New(*rig.window, {.bLine = [](TWBrowse&) { return BrowseLine{FIELDGET("NOTES").text()}; },
                                    .cAlias = "NOTED"});
        SYSREFRESH();
      },
      Quit);
  ASSERT_EQ(boxes.count(), 1U);
  EXPECT_THAT(boxes.texts()[0], StartsWith("Error DBFCDX/3007  File format not supported: "));
  EXPECT_THAT(boxes.texts()[0], HasSubstr("NOTED.DBT\r\n"));
  EXPECT_THAT(boxes.texts()[0], EndsWith("Inviare rapporto di errore via email?"));
  // Takes the quit message off the queue as well; left there, it would end the next message loop
  // in this process.
  EXPECT_TRUE(take_quit_message());
}

// A refused Move counts as a skip of no rows, just as at an end. A refused MoveLast or an unknown
// RecordCount raises an error instead.
TEST(BrowseRecordset, AFailedCallIsAnOleErrorButAFailedMoveIsNone) {
  BrowseRig rig(SourceKind::kRecordset, 10);
  rig.recordset.refused = L"Move";
  EXPECT_EQ(rig.grid->Skip(3), 0);

  rig.recordset.refused = L"MoveLast";
  const Error refused = raised_error([&] { rig.grid->GoBottom(); });
  EXPECT_EQ(refused.genCode, gen_code::kOle);
  EXPECT_EQ(refused.operation, "MoveLast");
  EXPECT_EQ(refused.description, std::string(MemoryRecordset::kRefusal) + " (0x800A0BCD)");

  rig.recordset.unknown = L"RecordCount";
  EXPECT_EQ(raised_error([&] { rig.grid->Stabilize(); }).genCode, gen_code::kOle);
}

TEST(BrowseRecordset, IsNotReadAgainWhileItsErrorIsOnTheScreen) {
  BrowseRig rig(SourceKind::kRecordset, 10);
  MessageBoxAnswerer boxes;
  // The repaint comes before the refusal is lifted, so a browse that read its source here would
  // fail again and show a second box. Exactly one text is expected.
  boxes.while_shown = [&](const ShownMessage&) {
    rig.repainted();
    rig.recordset.refused.clear();
  };
  rig.recordset.refused = L"RecordCount";
  EXPECT_THROW(rig.grid->GoDown(), Break);
  EXPECT_THAT(boxes.texts(), ElementsAre(HasSubstr(MemoryRecordset::kRefusal)));

  rig.grid->GoDown();
  EXPECT_EQ(rig.current(), 2);
}

TEST(BrowseRecordset, MayBeNamedOnAnOpenWindowBeforeItIsBound) {
  BrowseRig rig(SourceKind::kRecordset, 10);
  rig.recordset.position = 4;
  int changes = 0;
  // An error from any step of the sequence ends up in `none`, and a genCode of 0 means that there
  // was none. Until SetADO the browse has a source by name only, so painting it may neither fail
  // nor report a row.
  const Error none = raised_error([&] {
    auto& grid = TWBrowse::New(*rig.window, {.nRow = 250,
                                             .bLine = [](TWBrowse&) { return BrowseLine{"x"}; },
                                             .bChange = [&](TWBrowse&) { ++changes; },
                                             .cAlias = "ADO"});
    grid.Refresh();
    SYSREFRESH();
    EXPECT_EQ(changes, 0);
    grid.SetADO(rig.recordset);
    grid.Stabilize();
    EXPECT_EQ(grid.oVScroll->GetPos(), 4);
    EXPECT_EQ(grid.oVScroll->nMax, 10);
  });
  EXPECT_EQ(none.genCode, 0) << none.description.value_or("");
  EXPECT_EQ(changes, 1);
}

TEST(BrowseRecordset, IsHeldForAsLongAsTheBrowseLives) {
  BrowseRig rig(SourceKind::kRecordset, 10);
  // The single reference is the browse's own: the rig owns the recordset as a plain member and
  // adds none. Destroying the window destroys the browse, which must give its reference back.
  EXPECT_EQ(rig.recordset.references, 1U);
  rig.window.reset();
  EXPECT_EQ(rig.recordset.references, 0U);
}

}  // namespace
}  // namespace voltarix::test
