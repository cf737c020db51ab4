// Making a browse, and what its keys, buttons and scroll bars tell the owner.

#include <gmock/gmock.h>

#include "kit/button.h"
#include "kit/dialog.h"
#include "kit/drawing.h"
#include "kit/message_loop.h"
#include "tests/controls/browse_rig.h"
#include "tests/support/input.h"
#include "win32/handles.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// True when at least one of the given bits is set. A false result for several bits together
// therefore proves that none of them is set.
bool has_style(const TWindow& window, LONG style) {
  return (GetWindowLongA(window.hWnd, GWL_STYLE) & style) != 0;
}

// A row takes 16 pixels, and the two results lie exactly one row apart: a height of 106 grows to
// 117, and one of 103 shrinks to 101. Twenty rows do not fit into six lines and need the vertical
// bar, while a single row needs neither bar.
TEST(BrowseMaking, InADialogItSnapsToWholeRowsAndShowsOnlyTheBarsItNeeds) {
  const std::vector<int> many(20);
  const std::vector<int> one(1);
  TDialog dialog({.nWidth = 500, .nHeight = 300});
  // The reference return type is needed: plain deduction would return a copy of the browse.
  const auto make = [&](int height, const std::vector<int>& rows, const std::string& second_title) -> auto& {
    auto& grid = TWBrowse::New(dialog, {.nHeight = height,
                                        .aHeaders = {"Code", second_title},
                                        .aColSizes = {40, 0},
                                        .oFont = TFont("Arial", 0, BrowseRig::kTextHeight)});
    grid.SetArray(rows);
    return grid;
  };
  const TWBrowse& grown = make(106, many, "");
  const TWBrowse& shrunk = make(103, one, " ");
  dialog.Activate({.lModal = false});

  EXPECT_EQ(grown.nHeight(), 117);
  EXPECT_EQ(grown.nRowCount(), 6);
  EXPECT_EQ(shrunk.nHeight(), 101);
  EXPECT_EQ(grown.nWidth(), 202);
  EXPECT_THAT(grown.aColSizes, ElementsAre(40));
  EXPECT_EQ(shrunk.aColSizes.size(), 2U);
  EXPECT_TRUE(has_style(grown, WS_VSCROLL));
  EXPECT_FALSE(has_style(shrunk, WS_VSCROLL | WS_HSCROLL));
}

// The dialog must get Tab and Esc while the browses keep the arrows and End. Down moves the first
// browse to row 2, Tab goes to the second, End takes that one to row 20 and Up back to 19.
TEST(BrowseMaking, FromAResourceItTakesItsTurnAmongTheDialogsKeys) {
  const std::vector<int> rows(20);
  TDialog dialog({.cResName = "TWO_BROWSES"});
  auto& first = TWBrowse::ReDefine(dialog, {.nId = 101});
  auto& second = TWBrowse::ReDefine(dialog, {.nId = 102});
  first.SetArray(rows);
  second.SetArray(rows);
  dialog.Activate({.lModal = false});

  for (const int key : {VK_DOWN, VK_TAB, VK_END, VK_UP}) press_key(key);
  SYSREFRESH();
  EXPECT_EQ(first.nAt, 2);
  EXPECT_EQ(second.nAt, 19);
  press_key(VK_ESCAPE);
  SYSREFRESH();
  EXPECT_EQ(dialog.hWnd, nullptr);
}

/// A browse of 25 rows that notes every block that it evaluates.
class BrowseUse : public testing::Test {
 protected:
  BrowseUse() {
    grid.bChange = [this](TWBrowse& browse) { note("row", {browse.nAt}); };
    grid.bColChange = [this](TWBrowse& browse) { note("columns", {browse.nColPos, browse.nColAct}); };
    grid.bLClicked = [this](TWBrowse&, int y, int x, int, int row, int column) {
      note("left", {y, x, row, column});
    };
    grid.bRClicked = [this](TWBrowse&, int y, int x, int, int row, int column) {
      note("right", {y, x, row, column});
    };
    grid.bLDblClick = [this](int y, int x, int, TWBrowse&) { note("chosen", {y, x}); };
    grid.aActions = {{}, [this](TWBrowse&, int y, int x) { note("title", {y, x}); }};
  }

  // Joins the name and its numbers with blanks: "columns" with 2 and 1 becomes "columns 2 1".
  void note(std::string event, std::initializer_list<int> numbers) {
    for (const int number : numbers) event += " " + std::to_string(number);
    events_.push_back(event);
  }

  /// What the waiting input, and everything since the last call, brought about.
  std::vector<std::string> events() {
    // Simulated input waits in the message queue, so it has to be handled before the list is
    // handed over and emptied.
    SYSREFRESH();
    return std::exchange(events_, {});
  }

  BrowseRig rig{SourceKind::kArray, 25};
  // Refers to the browse inside the rig, so it has to be declared after it, and it must not be
  // used once a test has destroyed the window.
  TWBrowse& grid = *rig.grid;

 private:
  std::vector<std::string> events_;
};

TEST_F(BrowseUse, PagesKeepTheScreenRowUntilAnEndIsNear) {
  const struct {
    int number, screen_row, request, new_number, new_screen_row;
  } cases[] = {
      {3, 3, SB_PAGEDOWN, 13, 3}, {20, 5, SB_PAGEDOWN, 25, 10},     {13, 3, SB_PAGEDOWN, 23, 8},
      {13, 3, SB_PAGEUP, 3, 3},   {5, 5, SB_PAGEUP, 1, 1},          {12, 7, SB_PAGEUP, 2, 2},
      {12, 1, SB_LINEUP, 11, 1},  {12, 10, SB_LINEDOWN, 13, 10},    {12, 4, SB_LINEDOWN, 13, 5},
      {12, 4, SB_TOP, 12, 4},     {12, 4, SB_THUMBPOSITION, 12, 4},
  };
  for (const auto& [number, screen_row, request, new_number, new_screen_row] : cases) {
    rig.place(number, screen_row);
    // The high word carries a thumb position of 20 in each request. The last case shows that
    // SB_THUMBPOSITION does not follow it.
    grid.SendMsg(WM_VSCROLL, MAKEWPARAM(request, 20));
    EXPECT_THAT(std::pair(grid.nAt, grid.nRowPos), Pair(new_number, new_screen_row))
        << number << ", " << request;
  }
}

// The first three keys find the browse on row 1 already, and the last three find it on row 25.
// Only the first End moves anything, so it alone is reported.
TEST_F(BrowseUse, AMoveThatAnEndRefusesTellsNobody) {
  for (const int key : {VK_UP, VK_PRIOR, VK_HOME, VK_END, VK_END, VK_NEXT, VK_DOWN}) press_key(key);
  EXPECT_THAT(events(), ElementsAre("row 25"));
}

// With the button held, a notch down pages from row 1 to 11, and a notch up from row 12 to 2. The
// middle message has no button and a delta of 0, which counts as one line down.
TEST_F(BrowseUse, TheWheelPagesWhileTheMiddleButtonIsHeld) {
  grid.SendMsg(WM_MOUSEWHEEL, MAKEWPARAM(MK_MBUTTON, -WHEEL_DELTA));
  grid.SendMsg(WM_MOUSEWHEEL, MAKEWPARAM(0, 0));
  grid.SendMsg(WM_MOUSEWHEEL, MAKEWPARAM(MK_MBUTTON, WHEEL_DELTA));
  EXPECT_THAT(events(), ElementsAre("row 11", "row 12", "row 2"));
}

// A scroll message has only 16 bits for the position, in which 200,000 would arrive as 3,392. The
// browse has to ask the scroll bar for the full value.
TEST_F(BrowseUse, TheThumbReachesRowsBeyondSixteenBits) {
  rig.array.resize(200'000);
  grid.bLine = {};
  // Lets the browse notice the new length, so that the scroll bar has its range before the drag
  // begins.
  grid.Stabilize();
  const RECT client = grid.GetCliRect();
  // The bar lies to the right of the client area. On row 1 the thumb sits directly below the top
  // arrow, which is where the drag takes hold.
  drag(grid.hWnd, {client.right + 8, GetSystemMetrics(SM_CYVSCROLL) + 4}, {client.right + 8, client.bottom});
  SYSREFRESH();
  EXPECT_EQ(grid.nAt, 200'000);
  EXPECT_EQ(grid.nRowPos, BrowseRig::kRoom);
}

// The row changes first, then the click is reported, and the choice comes last. Columns are 80
// pixels wide, so x 100 falls into the second and x 200 into the third.
TEST_F(BrowseUse, ClicksReportTheirCellAfterTheMove) {
  double_click(grid.hWnd, 55, 100);
  EXPECT_THAT(events(), ElementsAre("row 3", "left 55 100 3 2", "chosen 55 100"));
  right_click(grid.hWnd, 20, 200);
  EXPECT_THAT(events(), ElementsAre("row 1", "right 20 200 1 3"));

  // Of the three titles only the second has an action, and a right click on it starts nothing.
  for (const int x : {10, 100, 200}) click(grid.hWnd, 5, x);
  right_click(grid.hWnd, 5, 100);
  EXPECT_THAT(events(), ElementsAre("title 5 100"));
}

TEST_F(BrowseUse, AClickBesideOrBelowTheRowsOnlyTakesTheFocus) {
  rig.place(1, 1);
  rig.shrink_to(2);
  // Throws away what the preparation reported, so that the loop starts with an empty list.
  events();
  for (const auto& [y, x] : {std::pair{20, 0}, {20, 250}, {rig.top_of(3), 10}}) {
    SetFocus(nullptr);
    double_click(grid.hWnd, y, x);
    EXPECT_THAT(events(), IsEmpty()) << y << ", " << x;
    EXPECT_EQ(GetFocus(), grid.hWnd);
  }
}

TEST_F(BrowseUse, AClickOnThePartRowScrollsItIn) {
  rig.color_rows_by_number();
  rig.shrink_to(11);
  double_click(grid.hWnd, 180, 10);
  EXPECT_THAT(events(), ElementsAre("row 11", "left 180 10 10 1", "chosen 180 10"));
  EXPECT_THAT(rig.numbers_shown(), ElementsAre(2, 3, 4, 5, 6, 7, 8, 9, 10, 0));
}

TEST_F(BrowseUse, AScrollCarriesAStalePartOfThePictureAlong) {
  rig.place(15, BrowseRig::kRoom);
  const RECT stale{.left = 0, .top = rig.top_of(8), .right = 100, .bottom = rig.top_of(12)};
  fill_solid(WindowDC(grid.hWnd).get(), stale, RGB(255, 0, 0));
  InvalidateRect(grid.hWnd, &stale, FALSE);
  grid.GoDown();
  EXPECT_EQ(rig.picture().count(RGB(255, 0, 0)), 0);
}

// Enter has no mouse position and reports 0, 0. An Enter that chooses reaches neither the owner
// nor the character block, while a letter reaches both, as key 65 and character 97. With nothing
// to choose, Enter goes to the owner like other keys.
TEST_F(BrowseUse, EnterChoosesAndOtherKeysGoToTheOwner) {
  rig.window->bKeyDown = [this](int key, LPARAM) { note("owner", {key}); };
  grid.bKeyChar = [this](int character, LPARAM) { note("typed", {character}); };
  type_text("\ra");
  EXPECT_THAT(events(), ElementsAre("chosen 0 0", "owner 65", "typed 97"));
  grid.bLDblClick = {};
  type_text("\r");
  EXPECT_THAT(events(), ElementsAre("owner 13"));
}

TEST_F(BrowseUse, AKeyBlockOfTheProgramsOwnGetsEnterAndMayPassItOn) {
  rig.window->bKeyDown = [this](int key, LPARAM) { note("owner", {key}); };
  // A copy of the browse's own key block, kept before it is replaced. Calling it preserves the
  // choice by Enter and the way to the owner; a block that does not call it, as the last one here,
  // gets the key alone.
  const auto standard = grid.bKeyDown;
  grid.bKeyDown = [&](int key, LPARAM flags) {
    if (key == VK_DELETE) {
      note("deleted", {grid.nAt});
    } else {
      standard(key, flags);
    }
  };
  press_key(VK_DELETE);
  type_text("\ra");
  EXPECT_THAT(events(), ElementsAre("deleted 1", "chosen 0 0", "owner 65"));

  grid.bKeyDown = [this](int key, LPARAM) { note("program", {key}); };
  type_text("\r");
  EXPECT_THAT(events(), ElementsAre("program 13"));
}

TEST(BrowseKeys, EnterThatChoosesPressesNoDefaultButtonToo) {
  const std::vector<int> rows(20);
  TDialog dialog({.nWidth = 500, .nHeight = 300});
  std::vector<std::string> events;
  auto& grid = TWBrowse::New(dialog, {.nHeight = 150});
  grid.SetArray(rows);
  TButton::New(dialog,
               {.nTop = 200, .cCaption = "OK", .lDefault = true, .bAction = [&] { events.push_back("OK"); }});
  dialog.Activate({.lModal = false});
  const auto standard = grid.bKeyDown;
  // Sets the focus back each time, since the keys have to start from the browse and not from the
  // button.
  const auto enter = [&] {
    grid.SetFocus();
    press_key(VK_RETURN);
    SYSREFRESH();
    return std::exchange(events, {});
  };

  EXPECT_THAT(enter(), ElementsAre("OK")) << "nothing to choose";
  grid.bLDblClick = [&](auto&&...) { events.push_back("chosen"); };
  EXPECT_THAT(enter(), ElementsAre("chosen"));
  EXPECT_THAT(enter(), ElementsAre("chosen"));
  // A choice that no character follows.
  grid.SendMsg(WM_KEYDOWN, VK_RETURN);
  EXPECT_THAT(std::exchange(events, {}), ElementsAre("chosen"));
  // The Enter sent just before had no character after it. If the browse were still waiting to
  // swallow one, it would take this Enter's character and OK would be missing.
  grid.bKeyDown = [&](int key, LPARAM) { events.push_back("program " + std::to_string(key)); };
  EXPECT_THAT(enter(), ElementsAre("program 13", "OK")) << "a key block of the program's own chooses nothing";
  grid.bKeyDown = standard;
  EXPECT_THAT(enter(), ElementsAre("chosen"));
}

// The block destroys the browse while Stabilize is still running, so nothing after the block may
// touch the object. The handle is copied first because `grid` is gone by the time it is checked.
TEST_F(BrowseUse, ABlockMayDestroyTheWindow) {
  grid.bChange = [this](TWBrowse&) { rig.window.reset(); };
  HWND window = grid.hWnd;
  grid.Stabilize();
  EXPECT_FALSE(IsWindow(window));
}

// The events give nColPos and then nColAct: the first visible column goes to 2, to 3 and back to
// 2, while the active one stays 1. The first Left and the third Right meet an end and report
// nothing.
TEST_F(BrowseUse, InRowModeTheColumnsScrollOneByOne) {
  for (const int key : {VK_LEFT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_LEFT}) press_key(key);
  EXPECT_THAT(events(), ElementsAre("columns 2 1", "columns 3 1", "columns 2 1"));

  grid.aColSizes.back() = -1;
  grid.GoRight();
  grid.lHScroll = false;
  grid.GoLeft();
  EXPECT_THAT(events(), IsEmpty());
}

// With one column frozen, position 2 shows it beside column 3, the last. A further step would
// leave the frozen column alone, so the other two keys do nothing. The thumb asks for 3 and is
// held at 2, yet the block is told again.
TEST_F(BrowseUse, InRowModeTheFrozenColumnsNeverStandAlone) {
  grid.nFreeze = 1;
  for (const int key : {VK_RIGHT, VK_RIGHT, VK_RIGHT}) press_key(key);
  EXPECT_THAT(events(), ElementsAre("columns 2 1"));
  grid.SendMsg(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 3));
  EXPECT_THAT(events(), ElementsAre("columns 2 1"));
  EXPECT_EQ(GetScrollPos(grid.hWnd, SB_HORZ), 2);
  EXPECT_TRUE(grid.IsColVisible(3));
}

// Position p puts column p + 1 next to the frozen one. Columns 2 and 3 fit together, so going to 3
// needs no scroll, and going to 4 scrolls by one. Column 5, at 400 pixels, has to stand directly
// beside the frozen column, at position 4, and column 6 needs position 5. The sixth request finds
// the end.
TEST_F(BrowseUse, InCellModeTheActiveColumnStaysInView) {
  grid.aColSizes = {50, 100, 100, 100, 400, 60};
  grid.lCellStyle = true;
  grid.nFreeze = 1;
  rig.repainted();
  for (int move = 0; move < 6; ++move) grid.SendMsg(WM_HSCROLL, SB_PAGERIGHT);
  EXPECT_THAT(events(),
              ElementsAre("columns 1 2", "columns 1 3", "columns 2 4", "columns 4 5", "columns 5 6"));

  click(grid.hWnd, 5, 10);
  press_key(VK_RIGHT);
  EXPECT_THAT(events(), ElementsAre("columns 1 2")) << "the click activates the frozen column, untold";
  // In cell mode the thumb's number names the active column: 4 makes column 4 active, at position
  // 3.
  grid.SendMsg(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 4));
  grid.SendMsg(WM_HSCROLL, SB_LINELEFT);
  EXPECT_THAT(events(), ElementsAre("columns 3 4", "columns 2 3"));

  // The active column 3 no longer exists, so the last remaining one takes over at the next paint.
  grid.aColSizes = {50, 100};
  rig.repainted();
  EXPECT_EQ(grid.nColAct, 2);
  EXPECT_TRUE(grid.IsColVisible(2));
}

TEST_F(BrowseUse, ASmallerWindowKeepsTheCurrentCellInView) {
  grid.lCellStyle = true;
  grid.nColAct = 3;
  rig.color_rows_by_number();
  rig.place(15, 9);
  // Seven lines fewer leave three, and the current row 15 must be one of them, so it becomes the
  // bottom line.
  grid.SetSize(200, grid.nHeight() - 7 * BrowseRig::kRowHeight);
  EXPECT_THAT(rig.numbers_shown(), ElementsAre(13, 14, 15));
  EXPECT_EQ(grid.nColAct, 2);
  EXPECT_EQ(GetScrollPos(grid.hWnd, SB_HORZ), 2);

  // Not even one row fits now. A page must still move by one row, from 25 to 24, or PageUp would
  // stand still.
  grid.SetSize(200, 10);
  grid.GoBottom();
  grid.PageUp();
  EXPECT_THAT(std::pair(grid.nAt, grid.nRowPos), Pair(24, 1));
}

// The shrunk window has three lines. Row 21 stands on the last of them below 19 and 20, and
// growing from there would show 19 to 25 and three empty lines. The view starts at 16 instead.
// Around row 5 enough rows follow, so the top row stays 3.
TEST_F(BrowseUse, ATallerWindowShowsTheRowsAboveRatherThanEmptyLinesBelow) {
  rig.color_rows_by_number();
  const int height = grid.nHeight();
  const struct {
    int number, screen_row;
    std::vector<int> shown;
  } cases[] = {
      {5, 3, {3, 4, 0, 6, 7, 8, 9, 10, 11, 12}},
      {21, 10, {16, 17, 18, 19, 20, 0, 22, 23, 24, 25}},
      {25, 10, {16, 17, 18, 19, 20, 21, 22, 23, 24, 0}},
  };
  for (const auto& [number, screen_row, shown] : cases) {
    rig.place(number, screen_row);
    grid.SetSize(grid.nWidth(), height - 7 * BrowseRig::kRowHeight);
    SYSREFRESH();
    grid.SetSize(grid.nWidth(), height);
    SYSREFRESH();
    EXPECT_EQ(rig.numbers_shown(), shown) << number;
    EXPECT_TRUE(rig.picture() == rig.repainted()) << number;
    EXPECT_EQ(grid.nAt, number);
  }
  save_screenshot(rig.window->hWnd, "browse_grown_taller");
}

}  // namespace
}  // namespace voltarix::test
