/*
 * Sends scroll requests, clicks and drags to a scroll bar and compares the blocks it evaluates,
 * the position it reports and the state that Windows holds for it. The bar is a control of its own
 * in the first two tests and part of the window's frame in the last.
 */
#include "kit/scroll_bar.h"

#include <gmock/gmock.h>

#include "kit/dialog.h"
#include "kit/message_loop.h"
#include "tests/support/input.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

std::tuple<int, int, int> range_and_position(HWND window, int bar) {
  SCROLLINFO state{.cbSize = sizeof(SCROLLINFO), .fMask = SIF_ALL};
  GetScrollInfo(window, bar, &state);
  return {state.nMin, state.nMax, state.nPos};
}

TEST(ScrollBar, MovesItsPositionAndThenEvaluatesTheBlock) {
  TWindow window({.bounds = RECT{50, 50, 350, 350}});
  window.Show();
  std::vector<std::string> events;
  auto& bar = TScrollBar::New(window, {.nMin = 1, .nMax = 3, .nHeight = 200});
  const auto noting = [&](const std::string& name) {
    // Reads the position when the block runs, so an event such as "down 2" shows that the bar had
    // moved before.
    return [&, name] { events.push_back(name + std::to_string(GetScrollPos(bar.hWnd, SB_CTL))); };
  };
  bar.bGoUp = noting("up ");
  bar.bGoDown = noting("down ");
  bar.bPageUp = noting("page up ");
  bar.bPageDown = noting("page down ");

  // The range 1 to 3 stops SB_LINEUP at 1 and the second SB_PAGEDOWN at 3, yet both evaluate their
  // block. SB_THUMBPOSITION evaluates none of the four.
  for (const int request : {SB_LINEUP, SB_LINEDOWN, SB_PAGEDOWN, SB_PAGEDOWN, SB_PAGEUP, SB_THUMBPOSITION}) {
    window.SendMsg(WM_VSCROLL, MAKEWPARAM(request, 4), reinterpret_cast<LPARAM>(bar.hWnd));
  }
  // Row 195 of 200 lies on the lower arrow, which gives the sixth event.
  click(bar.hWnd, 195, 8);
  SYSREFRESH();
  EXPECT_THAT(events, ElementsAre("up 1", "down 2", "page down 3", "page down 3", "page up 2", "down 3"));
  EXPECT_NE(GetFocus(), bar.hWnd);
}

TEST(ScrollBar, FollowsTheThumbInFull32Bits) {
  TDialog dialog({.nTop = 50, .nLeft = 50});
  int tracked = 0;
  auto& bar = TScrollBar::New(dialog, {.lVertical = false});
  bar.bTrack = [&](int position) { tracked = position; };
  bar.SetRange(1, 300'000);
  bar.SetPage(1);
  dialog.Activate({.lModal = false});
  EXPECT_THAT(bar.GetCoors(), FieldsAre(0, 0, 100, 17));

  drag(bar.hWnd, {GetSystemMetrics(SM_CXHSCROLL) + 3, 8}, {99, 8});
  SYSREFRESH();
  // This position does not fit into the 16 bits that a scroll message carries.
  EXPECT_EQ(tracked, 300'000);
  EXPECT_THAT(range_and_position(bar.hWnd, SB_CTL), FieldsAre(1, 300'000, 300'000));

  // The highest position is nMax - page + 1, here 300,000 - 100,001 + 1 = 200,000, so the larger
  // page pulls the position back.
  bar.SetPage(100'001);
  EXPECT_EQ(bar.GetPos(), 200'000);
  EXPECT_EQ(GetScrollPos(bar.hWnd, SB_CTL), 200'000);
}

TEST(ScrollBar, AWindowsOwnBarShowsOnlyWhileItHasARange) {
  TWindow window({.nStyle = WS_OVERLAPPEDWINDOW | WS_VSCROLL});
  const auto is_shown = [&] { return (GetWindowLongA(window.hWnd, GWL_STYLE) & WS_VSCROLL) != 0; };
  auto& bar = TScrollBar::WinNew(window, {});
  EXPECT_FALSE(is_shown());

  bar.SetRange(1, 50);
  // Lies beyond the range and ends at 50.
  bar.SetPos(70);
  EXPECT_TRUE(is_shown());
  EXPECT_THAT(range_and_position(window.hWnd, SB_VERT), FieldsAre(1, 50, 50));

  // A maximum below the minimum is the empty range: it hides the bar and brings the position to
  // nMin.
  bar.SetRange(1, 0);
  EXPECT_FALSE(is_shown());
  EXPECT_EQ(bar.nMax, 0);
  EXPECT_EQ(bar.GetPos(), 1);
}

}  // namespace
}  // namespace voltarix::test
