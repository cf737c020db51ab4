/*
 * Tests the message bar on a real, visible window, mostly by looking at the pixels it draws and at
 * the rectangles of its items. The fixture shows the window first, Make() attaches a bar to it,
 * and Look() handles waiting messages before it captures the bar. Tests that depend on the timer
 * or the cursor pump messages until a condition holds, as nothing changes while the loop stands
 * still.
 */
#include "controls/status_bar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "kit/drawing.h"
#include "kit/message_loop.h"
#include "runtime/date.h"
#include "runtime/scoped_value.h"
#include "runtime/settings.h"
#include "tests/support/canvas.h"
#include "tests/support/child_process.h"
#include "tests/support/handle_counts.h"
#include "tests/support/input.h"
#include "tests/support/pixels.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/script.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

const MsgBarOptions kFullBar{.lClock = true, .lDate = true, .lKbd = true, .l2007 = true};
// Positions in aItems for a bar made with kFullBar. A bar with fewer options has fewer items, so
// these indexes do not apply to it.
enum Item { kNum, kCaps, kDate, kClock };

class StatusBar : public testing::Test {
 protected:
  StatusBar() { window_.Show(); }

  TMsgBar& Make(const MsgBarOptions& options) {
    TMsgBar& bar = TMsgBar::New(window_, options);
    window_.oMsgBar = &bar;
    return bar;
  }

  static Capture Look(const TMsgBar& bar) {
    SYSREFRESH();
    return capture(bar.hWnd);
  }

  // Counts the nearly black pixels inside an item's rectangle, as a measure of whether its text is
  // drawn dark. An indicator that is off yields 0, so paler text does not count. The rectangle is
  // used directly as pixel positions in the capture of the bar.
  static int InkOf(const TMsgBar& bar, Item item) {
    const Capture look = Look(bar);
    const RECT area = bar.aItems[item]->GetRect();
    int ink = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) ink += color_distance(look.at(x, y), kBlack) < 100 ? 1 : 0;
    }
    return ink;
  }

  static POINT Middle(const TMsgBar& bar, Item item) {
    const RECT area = bar.aItems[item]->GetRect();
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  }

  TWindow window_{{.bounds = RECT{50, 50, 650, 200}}};
};

TEST_F(StatusBar, LiesAlongTheBottomAndFollowsTheWindow) {
  const TMsgBar& bar = Make({});
  const int height = GETTEXTHEIGHT(nullptr) + 8;
  // The left edge lies one pixel outside the client area. The right edge does too when the bar is
  // made, but is flush with the client area after a resize, hence 1 first and 0 later.
  const auto expect_place = [&](int beyond_right) {
    const RECT client = window_.GetCliRect();
    const RECT expected{-1, client.bottom - height, client.right + beyond_right, client.bottom};
    const RECT place = bar.GetCoors();
    EXPECT_TRUE(EqualRect(&place, &expected)) << beyond_right;
  };
  expect_place(1);
  window_.SetSize(800, 400);
  expect_place(0);
  EXPECT_TRUE(bar.aItems.empty());
  EXPECT_FALSE(bar.oTimer);

  const Capture look = Look(bar);
  // The background is a gradient, sampled at the top row, just below the middle and at the last
  // row. With no message set, column 300 holds background only.
  EXPECT_EQ(look.at(300, 0), RGB(254, 254, 255));
  EXPECT_LE(color_distance(look.at(300, look.height / 2 + 1), RGB(212, 219, 237)), 1);
  EXPECT_LE(color_distance(look.at(300, look.height - 1), RGB(222, 227, 244)), 1);
}

TEST_F(StatusBar, AnEmptyMessageShowsTheDefaultOne) {
  TMsgBar& bar = Make({});
  const Capture blank = Look(bar);
  bar.cMsgDef = "Pronto";
  bar.Refresh();
  const Capture standing = Look(bar);
  EXPECT_NE(standing, blank);
  window_.SetMsg("Stampa in corso");
  EXPECT_NE(Look(bar), standing);
  // An empty text brings back the default message, and the capture must equal the earlier one
  // exactly, so no trace of the longer text may remain.
  window_.SetMsg("");
  EXPECT_EQ(Look(bar), standing);
}

TEST_F(StatusBar, ItemsStandInOrderAtTheRightAndALongMessageKeepsOffThem) {
  TMsgBar& bar = Make(kFullBar);
  ASSERT_EQ(bar.aItems.size(), 4U);
  EXPECT_EQ(bar.aItems[kNum]->cMsg, "Num");
  EXPECT_EQ(bar.aItems[kCaps]->cMsg, "Caps");
  EXPECT_FALSE(CTOD(bar.aItems[kDate]->cMsg).empty());
  EXPECT_THAT(bar.aItems[kClock]->cMsg, testing::MatchesRegex("\\d\\d:\\d\\d:\\d\\d"));
  // Starts at kCaps because each item is compared with the one before it: the items touch, without
  // gaps.
  for (const Item item : {kCaps, kDate, kClock}) {
    EXPECT_EQ(bar.aItems[item]->GetRect().left, bar.aItems[item - 1]->GetRect().right);
  }
  EXPECT_NEAR(bar.aItems[kClock]->GetRect().right, bar.nWidth(), 20);

  // Num is the leftmost item, so an overlong message would run into it first. Unchanged ink shows
  // that the message stops before it.
  const int ink = InkOf(bar, kNum);
  bar.SetMsg(std::string(300, 'W'));
  EXPECT_EQ(InkOf(bar, kNum), ink);
}

TEST_F(StatusBar, TheTimerKeepsTheClockAndTheIndicatorsCurrentUntilTheBarEnds) {
  TMsgBar& bar = Make(kFullBar);
  bar.SetMsg("Anteprima di stampa");
  const std::string first = bar.aItems[kClock]->cMsg;
  EXPECT_TRUE(pump_until([&] { return bar.aItems[kClock]->cMsg != first; }));

  // Requires Caps Lock to be off at the start. The key is pressed twice below, which leaves it off
  // again.
  EXPECT_EQ(InkOf(bar, kCaps), 0);
  press_key(VK_CAPITAL);
  EXPECT_TRUE(pump_until([&] { return InkOf(bar, kCaps) > 0; }));
  save_screenshot(window_.hWnd, "status_bar");
  press_key(VK_CAPITAL);
  EXPECT_TRUE(pump_until([&] { return InkOf(bar, kCaps) == 0; }));

  // The width is the one measured when the item was made.
  const int date_width = bar.aItems[kDate]->nWidth;
  const ScopedValue longer(settings().date_format, "dd/mm/yyyy");
  EXPECT_TRUE(pump_until([&] { return bar.aItems[kDate]->cMsg == DTOC(today()); }));
  EXPECT_EQ(bar.aItems[kDate]->GetRect().right - bar.aItems[kDate]->GetRect().left, date_width);

  window_.End();
  // The bar object is still there after its window has ended, so its timer can be examined.
  EXPECT_FALSE(bar.oTimer->lActive);
}

TEST_F(StatusBar, OnlyTheDateAndTheClockShowTheHandAndOpenTheSettings) {
  const ScratchFolder folder;
  // The current folder is searched before the system's.
  std::filesystem::copy_file(built_program("command_probe.exe"), "control.exe");
  const TMsgBar& bar = Make(kFullBar);
  std::string expected;
  // Plain and clickable items alternate on purpose of the check: `expected` grows only at the date
  // and the clock, so a command wrongly started by Num or Caps would still show up as surplus text
  // at the next clickable item.
  for (const Item item : {kNum, kDate, kCaps, kClock}) {
    const bool clickable = item == kDate || item == kClock;
    // Middle() gives x and y, but move_mouse and click take the row first.
    const auto [x, y] = Middle(bar, item);
    move_mouse(bar.hWnd, y, x);
    EXPECT_TRUE(pump_until([&] { return (GetCursor() == LoadCursorA(nullptr, IDC_HAND)) == clickable; }))
        << item;
    click(bar.hWnd, y, x);
    if (clickable) expected += "Control date/time;";
    // Until the first command has run there is no commands.txt, which counts as empty text.
    ASSERT_TRUE(pump_until([&] { return read_file("commands.txt").value_or("") == expected; })) << item;
  }
  EXPECT_NE(GetFocus(), bar.hWnd);
}

// TMsgItem::New joins the default bar. Ending the window does not change that default, but
// destroying the bar clears it. It does not fall back to the first bar, although that one still
// exists, so the last call throws.
TEST_F(StatusBar, TheDefaultBarIsTheLastOneWhileItsObjectLives) {
  Make({});
  {
    TWindow other(WindowOptions{});
    TMsgBar& last = TMsgBar::New(other);
    const TMsgItem& item = TMsgItem::New({.cMsg = "Utente", .nWidth = 50});
    EXPECT_EQ(last.aItems.at(0).get(), &item);
    other.End();
    EXPECT_EQ(GETMSGBARDEFAULT(), &last);
  }
  EXPECT_EQ(GETMSGBARDEFAULT(), nullptr);
  EXPECT_THROW(TMsgItem::New({}), std::logic_error);
}

TEST_F(StatusBar, LeaksNothing) {
  const auto round = [] {
    TWindow window({.bounds = RECT{0, 400, 500, 500}});
    TMsgBar& bar = TMsgBar::New(window, {.cMsg = "Pronto", .lClock = true, .lDate = true, .lKbd = true});
    window.Show();
    // Runs the timer's work at once instead of waiting for a tick.
    bar.TimerEval();
    SYSREFRESH();
    save_screenshot(window.hWnd, "status_bar_classic");
  };
  // A first round outside the comparison, so that things created once and kept are not taken for
  // leaks.
  round();
  const HandleCounts before = handle_counts();
  for (int i = 0; i < 10; ++i) round();
  EXPECT_EQ(handle_counts(), before);
}

}  // namespace
}  // namespace voltarix::test
