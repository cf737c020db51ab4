/*
 * Runs real previews and plays their user, comparing what the screen shows with what was drawn. A
 * test first queues pairs of an action and a check in `script`, then calls `preview`, which
 * records the pages and opens the window; the script runs while that call is under way. The
 * coloured squares let a capture tell both the page and the scrolled origin, and the scroll bars
 * must agree with them. What follows the call checks what the preview leaves behind: files,
 * handles, windows and messages.
 */
#include <filesystem>

#include "controls/status_bar.h"
#include "kit/button.h"
#include "kit/dialog.h"
#include "kit/message_loop.h"
#include "runtime/error.h"
#include "tests/preview/preview_fixture.h"
#include "tests/support/handle_counts.h"

namespace voltarix::test {
namespace {

// Every page has two squares, whose colours tell the page and whose places tell the origin of the view.
constexpr PageRect kUpperSquare{1500, 1800, 1900, 2200};
constexpr PageRect kLowerSquare{4600, 2600, 5000, 3000};
constexpr BYTE kUpperBlue = 101;
constexpr BYTE kLowerBlue = 202;
constexpr int kSlack = 8;  // Printer pixels: two of the zoomed screen.

// The red byte carries the page number, so a job can have up to 255 distinguishable pages; the
// longest here has 200.
COLORREF square_color(int page, BYTE blue) { return RGB(page, 0, blue); }

class Preview : public PreviewFixture {
 protected:
  static void draw_squares(TPrinter& job, int page) {
    job.FillRect(kUpperSquare, TBrush(square_color(page, kUpperBlue)));
    job.FillRect(kLowerSquare, TBrush(square_color(page, kLowerBlue)));
  }

  static void preview(int pages, bool lNoPrint = false) {
    TPrinter job(kDocument, {.lPreview = true, .lNoPrint = lNoPrint});
    draw_pages(job, pages, draw_squares);
    // Preview returns when the preview has ended, so the script must be queued before this. A
    // Break thrown in a step leaves through here too.
    job.Preview();
    EXPECT_EQ(job.hDC, nullptr);
  }

  static HWND page() { return child("TMETAFILE"); }
  static HWND vertical_bar() { return child("SCROLLBAR"); }
  // Both bars have the same class, so this one is found as the next sibling after the vertical bar
  // and depends on that order.
  static HWND horizontal_bar() { return child("SCROLLBAR", vertical_bar()); }

  // Returns 0 when no square is in view, which is no page's number.
  static int page_in(const Capture& view) {
    const auto square = std::ranges::find_if(view.pixels, [](COLORREF color) {
      return GetGValue(color) == 0 && (GetBValue(color) == kUpperBlue || GetBValue(color) == kLowerBlue);
    });
    return square == view.pixels.end() ? 0 : GetRValue(*square);
  }

  static void expect_fitted(int number) {
    const Capture view = capture(page());
    const double scale = static_cast<double>(view.height) / kPage600.bottom;
    // The scaled edges are cut to whole pixels, hence the tolerance of 1 in the comparison below.
    const auto scaled = [scale](double pixels) { return static_cast<int>(pixels * scale); };
    const auto& [top, left, bottom, right] = kLowerSquare;
    EXPECT_EQ(page_in(view), number);
    EXPECT_THAT(
        bounds_of(square_color(number, kLowerBlue), view),
        testing::Optional(IsWithin(1, Area{scaled(top), scaled(left), scaled(bottom), scaled(right)})));
    EXPECT_EQ(GetScrollPos(vertical_bar(), SB_CTL), number);
  }

  /// Printer pixels to a screen pixel, when zoomed.
  static double zoom_scale() {
    // Taken from the width of the screen, not of the window, since the zoomed scale stays the same
    // when the window shrinks.
    return kPage600.right / (GetSystemMetrics(SM_CXSCREEN) - GetSystemMetrics(SM_CXVSCROLL) - 4.0);
  }

  // How much of the page the view covers, in printer pixels. The page's height less this `y` is
  // the farthest the view can scroll down.
  static POINT zoomed_extent() {
    const RECT client = OWNDFROMHWND(page())->GetCliRect();
    return {static_cast<int>(client.right * zoom_scale()), static_cast<int>(client.bottom * zoom_scale())};
  }

  // Works back from the picture to the origin. With about 4 printer pixels to a screen pixel, an
  // upper square found 350 rows down gives 1500 - 1400 = 100 for `y`.
  static void expect_zoomed(int number, int x, int y, int slack = kSlack) {
    const Capture view = capture(page());
    // From an origin of 1500 on, the top of the upper square is scrolled out of view and can't be
    // measured, so the lower one serves.
    const bool upper = y < kUpperSquare.nTop;
    const PageRect square = upper ? kUpperSquare : kLowerSquare;
    const auto shown = bounds_of(square_color(number, upper ? kUpperBlue : kLowerBlue), view);
    // Without this stop the next lines would read an empty optional. The message names the page
    // that is in view instead.
    ASSERT_TRUE(shown) << "page " << page_in(view);
    EXPECT_NEAR(square.nLeft - shown->left * zoom_scale(), x, slack);
    EXPECT_NEAR(square.nTop - shown->top * zoom_scale(), y, slack);
    EXPECT_NEAR(GetScrollPos(horizontal_bar(), SB_CTL), x, slack);
    EXPECT_NEAR(GetScrollPos(vertical_bar(), SB_CTL), y, slack);
  }

  /// What a scroll bar tells its parent. A real press would run the bar's own loop, and repeat.
  static void scroll(HWND bar, int request, int position = 0) {
    // The position travels in the upper 16 bits. The tests give one with SB_THUMBTRACK: a page
    // number when fitted, printer pixels when zoomed.
    window().SendMsg(bar == vertical_bar() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(request, position),
                     reinterpret_cast<LPARAM>(bar));
  }

  /// Adds an action, and the check of what it leads to.
  void step(const Script::Action& action, const Script::Action& check, int line = __builtin_LINE()) {
    // The checks are shared helpers, so a failure inside one would not show which step it belongs
    // to. `__builtin_LINE` as a default argument gives the line of the caller, and the trace adds
    // it.
    const auto traced_check = [check, line] {
      const testing::ScopedTrace trace(__FILE__, line, "after this step");
      check();
    };
    script.then(action, line).then(traced_check, line);
  }

  // The makers of actions and checks capture by value, because what they return runs later, inside
  // `preview`.
  static Script::Action key(int code) {
    return [code] { press_key(code); };
  }
  static Script::Action button(const char* tooltip) {
    return [tooltip] { click_button(tooltip); };
  }
  static Script::Action fitted(int number) {
    return [number] { expect_fitted(number); };
  }
  static Script::Action zoomed(int number, int x, int y) {
    return [=] { expect_zoomed(number, x, y); };
  }

  static bool folder_is_empty() { return std::filesystem::is_empty("."); }

  /// Steps run once the preview is open.
  void SetUp() override {
    // The steps wait until a window of ours is active and holds a page. A test that opens a second
    // preview calls SetUp again to queue this wait anew.
    script.when([] { return OWNDFROMHWND(GetActiveWindow()) != nullptr && page() != nullptr; });
  }

  Script script;
};

TEST_F(Preview, OpensMaximizedOnTheFirstPageAndLeavesNoFileBehind) {
  script.then([] {
    EXPECT_EQ(window().GetText(), kDocument);
    EXPECT_TRUE(IsZoomed(window().hWnd));
    EXPECT_EQ(window().oBar->aControls.size(), 7U);
    EXPECT_EQ(capture(window().hWnd).at(10, 300), RGB(86, 86, 86));
    // The pages are files in the current folder while the preview is open, which gives the empty
    // folder at the end its meaning.
    EXPECT_FALSE(folder_is_empty());
    expect_fitted(1);
    save_screenshot(window().hWnd, "preview");
  });
  // Escape must not close the preview: the page is still there to be checked.
  step(key(VK_ESCAPE), fitted(1));
  script.then(click_exit);
  preview(3);
  EXPECT_TRUE(folder_is_empty());
  EXPECT_EQ(boxes.count(), 0U);
}

TEST_F(Preview, CanLeaveOutThePrintButton) {
  script.then([] {
    const auto& buttons = window().oBar->aControls;
    EXPECT_EQ(buttons.size(), 6U);
    EXPECT_EQ(std::ranges::count(buttons, "Stampa documento", &TControl::cToolTip), 0);
    // Closes by the system command, another way out than the exit button.
    window().PostMsg(WM_SYSCOMMAND, SC_CLOSE);
  });
  preview(1, true);
}

TEST_F(Preview, TurnsPagesByKeysButtonsWheelAndScrollBar) {
  step(key(VK_NEXT), fitted(2));
  step(key(VK_END), fitted(14));
  step(key(VK_NEXT), fitted(14));
  step(key(VK_PRIOR), fitted(13));
  step(key(VK_UP), fitted(13));
  step(key(VK_HOME), fitted(1));
  step(button("Pagina successiva"), fitted(2));
  step(button("Ultima pagina"), fitted(14));
  step(button("Pagina precedente"), fitted(13));
  step(button("Prima pagina"), fitted(1));
  // Three notches at once still turn one page.
  step([] { turn_wheel(page(), -3); }, fitted(2));
  // With the middle button down, a notch turns ten pages: 2 becomes 12.
  step([] { SendMessageA(page(), WM_MOUSEWHEEL, MAKEWPARAM(MK_MBUTTON, -WHEEL_DELTA), 0); }, fitted(12));
  step([] { turn_wheel(page(), 1); }, fitted(11));
  // The bar's page request also moves by ten and stops at the ends: 11 + 10 is cut to 14, and
  // further down 13 - 10 gives 3.
  step([] { scroll(vertical_bar(), SB_PAGEDOWN); }, fitted(14));
  step([] { click(vertical_bar(), 5, 5); }, fitted(13));
  step([] { scroll(vertical_bar(), SB_PAGEUP); }, fitted(3));
  step([] { scroll(vertical_bar(), SB_LINEDOWN); }, fitted(4));
  step([] { scroll(vertical_bar(), SB_THUMBTRACK, 9); }, fitted(9));
  step(key(VK_NEXT), fitted(10));
  script.then(click_exit);
  preview(14);
}

TEST_F(Preview, RepaintsThePageLabel) {
  Capture first;
  const auto bar = [] { return capture(window().oBar->hWnd); };
  // The pointer rests on the page, away from the bar, so that it does not change the bar's look
  // between the captures.
  step([] { move_mouse(page(), 0, 0); }, [&] { first = bar(); });
  step(key(VK_NEXT), [&] { EXPECT_FALSE(bar() == first); });
  // Back on page 1 the bar must match pixel for pixel, which it would not if remains of the other
  // number stayed in the label.
  step(key(VK_PRIOR), [&] { EXPECT_TRUE(bar() == first); });
  script.then(click_exit);
  preview(2);
}

TEST_F(Preview, ScrollsOverTheZoomedPage) {
  step(button("Zoom"), zoomed(1, 0, 0));
  step(key(VK_DOWN), zoomed(1, 0, 100));
  step([] { turn_wheel(page(), -1); }, zoomed(1, 0, 200));
  // When zoomed, a page request of the bar scrolls by 100, like an arrow key, whereas VK_NEXT
  // turns the page and keeps the origin.
  step([] { scroll(vertical_bar(), SB_PAGEDOWN); }, zoomed(1, 0, 300));
  step(key(VK_NEXT), zoomed(2, 0, 300));
  step([] { scroll(vertical_bar(), SB_THUMBTRACK, 2500); }, zoomed(2, 0, 2500));
  // The limit is worked out when the step runs, because the page window it measures does not exist
  // while the script is being queued.
  step(key(VK_END), [] { expect_zoomed(2, 0, kPage600.bottom - zoomed_extent().y); });
  step(key(VK_HOME), zoomed(2, 0, 0));

  // A smaller window keeps the scale, and so has room to scroll sideways.
  const auto shrink = [] {
    ShowWindow(window().hWnd, SW_RESTORE);
    window().Move(0, 0, 700, 800);
  };
  step(shrink, zoomed(2, 0, 0));
  step(key(VK_RIGHT), zoomed(2, 100, 0));
  step([] { scroll(horizontal_bar(), SB_THUMBTRACK, 1500); }, zoomed(2, 1500, 0));
  step([] { scroll(horizontal_bar(), SB_PAGELEFT); }, zoomed(2, 1400, 0));
  step([] { scroll(horizontal_bar(), SB_LINERIGHT); }, zoomed(2, 1500, 0));
  // Maximized, the view covers the full width again, so the sideways origin has to fall back from
  // 1500 to 0.
  step([] { ShowWindow(window().hWnd, SW_MAXIMIZE); }, zoomed(2, 0, 0));
  step(button("Zoom"), fitted(2));
  script.then(click_exit);
  preview(3);
}

TEST_F(Preview, ZoomsInOnTheClickedPointAndOutAgain) {
  const auto has_zoom_cursor = [] {
    return OWNDFROMHWND(page())->oCursor.hCursor == TCursor("ZOOM").hCursor;
  };
  step([] { click(page()); },
       [&] {
         // A click in the middle zooms to the middle, half of the farthest origin. The slack is
         // doubled because one pixel of the fitted view covers more of the page than a zoomed one.
         expect_zoomed(1, 0, (kPage600.bottom - zoomed_extent().y) / 2, 2 * kSlack);
         EXPECT_FALSE(has_zoom_cursor());
       });
  step([] { click(page()); },
       [&] {
         expect_fitted(1);
         EXPECT_TRUE(has_zoom_cursor());
       });
  // A double click ends zoomed in, rather than in and out again as two separate clicks do.
  step([] { double_click(page(), 10, 400); }, zoomed(1, 0, 0));
  script.then(click_exit);
  preview(1);
}

TEST_F(Preview, PagesThroughALongJobWithoutLeakingAHandle) {
  HandleCounts before;
  // The baseline is taken after one turn of the page, so that what the first turn sets up is not
  // counted as a leak.
  step(key(VK_NEXT), [&] { before = handle_counts(); });
  const auto page_through = [] {
    // The 198 presses lead from page 2 to page 200. SYSREFRESH lets waiting messages be handled
    // between them.
    for (int turn = 2; turn < 200; ++turn) {
      press_key(VK_NEXT);
      SYSREFRESH();
    }
  };
  step(page_through, [&] {
    expect_fitted(200);
    EXPECT_EQ(handle_counts(), before);
  });
  script.then(click_exit);
  preview(200);

  // The first preview may leave things that last as long as the program, so a second one is
  // compared with the state after the first.
  const HandleCounts after_first = handle_counts();
  SetUp();
  script.then(click_exit);
  preview(1);
  EXPECT_EQ(handle_counts(), after_first);
}

/// A main window with an active dialog over it.
class PreviewOverWindows : public Preview {
 protected:
  PreviewOverWindows() {
    main.Show();
    TButton::New(dialog, {.cCaption = "Anteprima"});
    // Not modal, so Activate returns and the dialog stays open while the test goes on.
    dialog.Activate({.lModal = false});
  }

  // Declared before the dialog, which takes its address as owner: members are built in this order
  // and destroyed in reverse.
  TWindow main{{.cTitle = "Magazzino"}};
  TDialog dialog{{.cCaption = "Stampe", .oWnd = &main}};
};

TEST_F(PreviewOverWindows, HidesThemUntilItCloses) {
  // With a status bar, the main window is shown again after the preview; without one it stays
  // hidden, as the next test expects.
  main.oMsgBar = &TMsgBar::New(main);
  script.then([&] {
    EXPECT_EQ(window().GetText(), "Magazzino - Listino");
    EXPECT_FALSE(IsWindowVisible(main.hWnd));
    EXPECT_FALSE(IsWindowVisible(dialog.hWnd));
  });
  step(key(VK_NEXT), fitted(2));
  script.then(click_exit);
  preview(2);
  EXPECT_TRUE(IsWindowVisible(main.hWnd));
  EXPECT_TRUE(IsWindowVisible(dialog.hWnd));
  EXPECT_TRUE(IsWindowEnabled(dialog.hWnd));
  EXPECT_EQ(GetActiveWindow(), dialog.hWnd);
}

TEST_F(PreviewOverWindows, LeavesAMainWindowWithoutAStatusBarHidden) {
  script.then(click_exit);
  preview(1);
  EXPECT_FALSE(IsWindowVisible(main.hWnd));
  EXPECT_TRUE(IsWindowVisible(dialog.hWnd));
}

TEST_F(PreviewOverWindows, TidiesUpWhenItIsAbandoned) {
  // The exception passes through the preview to its caller, and the hidden dialog and the page
  // files must be dealt with on the way.
  script.then([] { throw Break(); });
  EXPECT_THROW(preview(2), Break);
  EXPECT_TRUE(IsWindowVisible(dialog.hWnd));
  EXPECT_TRUE(folder_is_empty());

  SetUp();
  script.then([] { PostQuitMessage(0); });
  preview(2);
  // After a quit message the preview returns normally, and the message must still be there for the
  // outer loops to end on.
  EXPECT_TRUE(take_quit_message());
  EXPECT_TRUE(IsWindowVisible(dialog.hWnd));
  EXPECT_TRUE(folder_is_empty());
}

TEST_F(Preview, ShowsAPageThatWasNotEnded) {
  script.then(fitted(1)).then(click_exit);
  TPrinter job(kDocument, {.lPreview = true});
  // EndPage is left out on purpose: Preview has to finish the open page itself, or there would be
  // nothing to show.
  job.StartPage();
  draw_squares(job, 1);
  job.Preview();
}

}  // namespace
}  // namespace voltarix::test
