/*
 * Runs windows, timers and fonts against the real desktop and checks what a user or the system
 * would see: sizes, focus, pixels and handles. Activate runs a message loop, so what has to happen
 * meanwhile is put into a Script beforehand; other tests use Show and pump the queue themselves.
 * Scopes matter here, since several tests check what the end of an object gives back.
 */
#include "kit/window.h"

#include <gmock/gmock.h>

#include "kit/dialog.h"
#include "kit/drawing.h"
#include "kit/message_loop.h"
#include "kit/timer.h"
#include "tests/kit/sample_controls.h"
#include "tests/support/input.h"
#include "tests/support/pixels.h"
#include "tests/support/script.h"

namespace voltarix::test {
namespace {

using ::testing::ElementsAre;

constexpr RECT kBounds{100, 100, 500, 400};

TEST(Window, ActivateLaysOutTheMaximisedWindowAndWaitsUntilItMayClose) {
  TWindow window({.bounds = kBounds});
  window.oBar = &PaintedControl::New(window, 0);
  std::vector<int> bar_widths;
  int inits = 0;
  int asked = 0;

  Script script;
  script
      .then([&] {
        EXPECT_TRUE(IsZoomed(window.hWnd));
        // A single entry with the maximised width means that the bar was laid out once, and not
        // first at the normal size.
        EXPECT_THAT(bar_widths, ElementsAre(window.GetCliRect().right));
        ShowWindow(window.hWnd, SW_RESTORE);
        // The restored window is 400 wide including its frame, so the bar inside must be narrower.
        EXPECT_LT(bar_widths.back(), 400);
        // Makes bValid answer for the first time. It refuses, so the window stays open until the
        // next step calls End, and the second answer lets it close.
        window.PostMsg(WM_CLOSE);
      })
      .when([&] { return asked == 1; }, [&] { EXPECT_TRUE(window.End()); });
  window.Activate({.lMaximized = true,
                   .bInit = [&] { ++inits; },
                   .bValid = [&] { return ++asked == 2; },
                   .bResized = [&] { bar_widths.push_back(window.oBar->nWidth()); }});

  EXPECT_EQ(inits, 1);
  EXPECT_EQ(window.hWnd, nullptr);
  // SYSREFRESH returns false once it meets a quit message.
  EXPECT_TRUE(SYSREFRESH()) << "Closing a window must not end the program.";
}

TEST(Window, TheMainAndTheDefaultWindowAreNeverClosedOnes) {
  TWindow main({.cTitle = "Prova"});
  bool returned = false;
  Script script;
  script.then([&] {
    TWindow second({.cTitle = "Prova"});
    // Must return at once. If it started a loop of its own, the lines below would wait for it.
    second.Activate();  // A loop runs already.
    EXPECT_EQ(WNDMAIN(), &main);
    EXPECT_EQ(GETWNDDEFAULT(), &second);
    second.End();
    // The default falls back to a window that is still open, and to null after the last one has
    // closed.
    EXPECT_EQ(GETWNDDEFAULT(), &main);
    returned = main.End();
  });
  main.Activate();
  EXPECT_TRUE(returned);
  EXPECT_EQ(WNDMAIN(), nullptr);
  EXPECT_EQ(GETWNDDEFAULT(), nullptr);
}

TEST(Window, CannotBeMadeLowerThanItsMinimum) {
  TWindow window({.bounds = kBounds});
  window.nMinTrackHeight = 180;
  // The height of 50 is below the minimum and is raised to 180.
  window.SetSize(300, 50);
  EXPECT_EQ(window.nHeight(), 180);
}

TEST(Window, MouseEventsArriveRowFirstAndTheFocusComesBackToItsControl) {
  TWindow window({.bounds = kBounds});
  window.oMsgBar = &PaintedControl::New(window, 5);
  PaintedControl& control = PaintedControl::New(window, 1);
  control.cMsg = "Pagina";
  control.oCursor = TCursor("ZOOM");
  std::vector<int> seen;
  // Notes row and column in the order they arrive: the click at row 7, column 90 must not come as
  // 90, 7.
  control.bLClicked = [&](int row, int column, int) { seen.insert(seen.end(), {row, column}); };
  control.bMouseWheel = [&](int, int delta, int, int) { seen.push_back(delta); };
  window.Show();

  click(control.hWnd, 7, 90);
  SYSREFRESH();
  turn_wheel(control.hWnd, -1);
  // The third value is the wheel's; one notch towards the user gives -WHEEL_DELTA.
  ASSERT_TRUE(pump_until([&] { return seen.size() == 3; }));
  EXPECT_THAT(seen, ElementsAre(7, 90, -WHEEL_DELTA));
  EXPECT_EQ(GetCursor(), control.oCursor.hCursor);
  // The message bar shows the text of the control under the pointer.
  EXPECT_EQ(window.oMsgBar->cMsg, "Pagina");

  {
    // Opening the dialog clears the message and takes the focus. It is destroyed at the end of
    // this block, after which the control must have the focus again.
    TDialog dialog;
    dialog.Activate({.lModal = false});
    EXPECT_EQ(window.oMsgBar->cMsg, "");
  }
  EXPECT_EQ(GetFocus(), control.hWnd);
}

TEST(Window, TabLeavesAnEditableComboBox) {
  TWindow window({.bounds = kBounds});
  // In a CBS_DROPDOWN combo box the focus lies in an edit window inside it, which is not itself a
  // control of the window, so Tab has to be recognised from there.
  StockControl& combo = StockControl::New(window, 0, "COMBOBOX", CBS_DROPDOWN);
  const StockControl& next = StockControl::New(window, 1);
  window.Show();
  combo.SetFocus();
  press_key(VK_TAB);
  SYSREFRESH();
  EXPECT_EQ(GetFocus(), next.hWnd);
}

TEST(Window, ControlsWithoutAFontNeverKeepOneThatTheOwnerHasReleased) {
  TWindow window({.bounds = kBounds});
  window.SetFont(TFont("Arial"));
  const StockControl& plain = StockControl::New(window, 0);
  StockControl& bold = StockControl::New(window, 1);
  bold.SetFont(TFont("Arial", 0, -12, {.lBold = true}));

  // Replaces the font that the plain control was using. That control must be given the new handle,
  // or it would go on drawing with a released one, while the control with a font of its own keeps
  // it.
  window.SetFont(TFont("Courier"));
  EXPECT_EQ(plain.GetFont(), window.oFont.hFont);
  EXPECT_EQ(bold.SendMsg(WM_GETFONT), reinterpret_cast<LRESULT>(bold.oFont.hFont));
}

TEST(Window, BufferedDrawingShowsOnlyWhenItEnds) {
  constexpr COLORREF kOld = RGB(0, 0, 200);
  constexpr COLORREF kNew = RGB(200, 0, 0);
  TWindow window({.bounds = kBounds});
  window.SetColor(std::nullopt, kOld);
  window.Show();
  SYSREFRESH();
  {
    const HeldDC held(window);
    HDC own = window.hDC;
    {
      const DoubleBuffer buffer(window);
      // A hold taken while the buffer lives must draw into the buffer and not get a DC of the
      // window.
      const HeldDC inner(window);
      fill_solid(window.hDC, {0, 0, 10, 10}, kNew);
      // The buffer has not ended yet, so the screen still shows the old colour.
      EXPECT_EQ(capture(window.hWnd).at(5, 5), kOld);
    }
    EXPECT_EQ(window.hDC, own);
  }
  EXPECT_EQ(window.hDC, nullptr);
  EXPECT_EQ(capture(window.hWnd).at(5, 5), kNew);
  // The copy covers more than was drawn, so the buffer must hold the old colour wherever nothing
  // was painted.
  EXPECT_EQ(capture(window.hWnd).at(50, 50), kOld);
}

TEST(Timer, TicksOnlyWhileActiveAndMayDestroyItself) {
  TWindow window({.cTitle = "Prova"});
  int paused_ticks = 0;
  TTimer paused(
      10, [&] { ++paused_ticks; }, window);
  paused.Activate();
  paused.DeActivate();

  int ticks = 0;
  std::optional<TTimer> timer;
  timer
      .emplace(
          20,
          [&] {
            // Destroys the timer from within its own block. Nothing that the timer owns may be
            // used after this.
            if (++ticks == 3) timer.reset();
          },
          window)
      .Activate();
  ASSERT_TRUE(pump_until([&] { return !timer; }));
  EXPECT_EQ(paused_ticks, 0);

  // Five more ticks of this timer give the destroyed one time to tick again, which would raise
  // ticks above 3.
  paused.Activate();
  EXPECT_TRUE(pump_until([&] { return paused_ticks >= 5; }));
  EXPECT_EQ(ticks, 3);
}

TEST(Font, IsScaledToItsDeviceAndLivesUntilItsLastUserEnds) {
  // The height is in points: 12 * 600 / 72 = 100 pixels. It stays negative in lfHeight, where that
  // means the height of the characters without the leading.
  TFont font("Courier", 0, -12, {.nLogPixelY = 600});
  LOGFONTA description{};
  GetObjectA(font.hFont, sizeof(description), &description);
  EXPECT_EQ(description.lfHeight, -100);
  EXPECT_EQ(font.nHeight, 100);

  HFONT handle = font.hFont;
  TFont other_user = font;
  // A second End of the same object must not count again, or it would release the font that
  // other_user still holds.
  font.End();
  font.End();
  EXPECT_EQ(GetObjectType(handle), DWORD{OBJ_FONT});
  other_user.End();
  EXPECT_EQ(GetObjectType(handle), 0U);
}

}  // namespace
}  // namespace voltarix::test
