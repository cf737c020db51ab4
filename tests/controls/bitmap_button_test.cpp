/*
 * Checks the bitmap button, with its bar and popup menu, by driving real windows and reading back
 * their pixels. Two tests call the drawing functions on a small canvas; the others share a fixture
 * that writes two bitmaps, shows a window with a bar and records the buttons whose action runs. A
 * test that expects a click to work pumps messages until the effect shows. Steps that must run
 * while a menu or a modal dialog has its own loop are queued in a Script.
 */
#include "controls/bitmap_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "kit/dialog.h"
#include "kit/message_loop.h"
#include "tests/support/canvas.h"
#include "tests/support/handle_counts.h"
#include "tests/support/input.h"
#include "tests/support/open_menu.h"
#include "tests/support/pixels.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/script.h"

namespace voltarix::test {
namespace {

constexpr COLORREF grey(int level) { return RGB(level, level, level); }

TEST(DrawGray, LightensEveryColourButBlackAndSkipsTheTransparentOne) {
  // The expected greys fit one sum: a third of each channel, rounded down, added up, plus 20
  // unless the sum is 0, and at most 255. So 0x808080 gives 3 * 42 + 20 = 146, 0x0000FF gives 85 +
  // 20 = 105, and 0x020202 stays black because each third is 0. The first pixel sets the
  // transparent colour, so 0x123456 leaves the green canvas at both ends.
  const std::pair<DWORD, COLORREF> cases[] = {
      {0x123456, kGreen},    {0x000000, kBlack},    {0x020202, kBlack},    {0x030000, grey(21)},
      {0x808080, grey(146)}, {0x0000FF, grey(105)}, {0xEAEAEA, grey(254)}, {0xEDEAEA, kWhite},
      {0xFFFFFF, kWhite},    {0x123456, kGreen},
  };
  std::vector<DWORD> pixels;
  for (const auto& [source, shown] : cases) pixels.push_back(source);
  const Canvas canvas(12, 2, kGreen);
  // Row comes before column: the ten pixels fill the second row from column 2 to the right edge.
  DRAWGRAY(canvas.dc(), bitmap_of_argb(pixels).get(), 1, 2);
  int column = 2;
  for (const auto& [source, shown] : cases) EXPECT_EQ(canvas.at(1, column++), shown) << std::hex << source;
}

TEST(DrawTransBmp, LeavesOutTheCornerColourOrBlendsByAlpha) {
  const Canvas canvas(5, 4, kGreen);
  DRAWTRANSBMP(canvas.dc(), bitmap_of({"r.", "#r"}).get(), 0, 1);
  DRAWTRANSBMP(canvas.dc(), bitmap_of({"rb"}).get(), 2, 1, 4);
  // With alpha values the corner is a colour like any other.
  DRAWTRANSBMP(canvas.dc(), bitmap_of_argb({0xFF'0000FF, 0x00'FF0000}).get(), 3, 1, 4);
  // The area is the whole canvas, so anything drawn for a null bitmap would spoil the sketch.
  DRAWTRANSBMP(canvas.dc(), nullptr, 0, 0, 5, 4);
  // Pixels equal to the corner r leave the green, so the first bitmap shows only its . and #. A
  // width of 4 doubles the pixels of rb: columns 1 and 2 stay green, 3 and 4 turn b. In the last
  // row the opaque corner does show, while the pixel with alpha 0 leaves columns 3 and 4 green.
  EXPECT_EQ(canvas.sketch(), (Sketch{"gg.gg", "g#ggg", "gggbb", "g??gg"}));
}

/// The first and last columns and rows that hold the colour.
RECT bounds_of(const Capture& picture, COLORREF color) {
  // The rectangle starts inside out, so the first match sets all four sides. Without a match it
  // comes back with right and bottom at -1.
  RECT bounds{picture.width, picture.height, -1, -1};
  for (LONG y = 0; y < picture.height; ++y) {
    for (LONG x = 0; x < picture.width; ++x) {
      if (picture.at(x, y) != color) continue;
      // Rows are scanned downwards, so y is already the lowest one found.
      bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x), y};
    }
  }
  return bounds;
}

class BitmapButton : public testing::Test {
 protected:
  BitmapButton() {
    put_file("RED.BMP", bitmap_file_of({"grrr", "rrrr", "rrrr"}));
    put_file("BLUE.BMP", bitmap_file_of({"gb"}));
    window_.Show();
    // The pointer rests below the bar, so that no button starts out lit.
    move_mouse(window_.hWnd, 150, 300);
    SYSREFRESH();
  }

  // Replaces the caller's bitmap file and action, so tests that need their own must call NewBar
  // directly.
  TBtnBmp& OnBar(BtnBmpOptions options = {}) {
    options.cBmpFile = "RED.BMP";
    options.bAction = [this](TBtnBmp& button) { clicked_.push_back(&button); };
    return TBtnBmp::NewBar(bar_, options);
  }

  static Capture Look(const TBtnBmp& button) {
    SYSREFRESH();
    return capture(button.hWnd);
  }

  // The order of the members matters: bar_ is built on window_, and window_ is destroyed before
  // folder_.
  ScratchFolder folder_;
  TWindow window_{{.bounds = RECT{50, 50, 650, 300}}};
  TBar& bar_ = TBar::New(window_, {.nBtnWidth = 33, .nBtnHeight = 33, .l2007 = true});
  std::vector<TBtnBmp*> clicked_;
};

TEST_F(BitmapButton, ButtonsStandSideBySideAndMakeRoomForOneInBetween) {
  TBtnBmp& first = OnBar();
  TBtnBmp& second = OnBar();
  TBtnBmp& grouped = OnBar({.lGroup = true});
  EXPECT_EQ(second.GetCoors().left, first.GetCoors().right);
  const int gap = grouped.GetCoors().left - second.GetCoors().right;
  EXPECT_GT(gap, 0);

  // Positions count from 1, so 2 lands right after the first button. The popup adds a strip of 13
  // columns, and the buttons behind it move along with their gap unchanged.
  TBtnBmp& inserted = OnBar({.nPos = 2, .oPopup = TMenu{}});
  EXPECT_EQ(bar_.aControls, (std::vector<TControl*>{&first, &inserted, &second, &grouped}));
  EXPECT_EQ(inserted.nWidth(), 33 + 13);
  EXPECT_EQ(inserted.GetCoors().left, first.GetCoors().right);
  EXPECT_EQ(second.GetCoors().left, inserted.GetCoors().right);
  EXPECT_EQ(grouped.GetCoors().left, second.GetCoors().right + gap);
}

TEST_F(BitmapButton, TheBarFollowsItsWindowAndShowsWhatItsBlockPaints) {
  // Column 700 lies outside the window's first width of 600, so the pixel can show only after the
  // bar has grown.
  bar_.bPainted = [](HDC dc) { SetPixel(dc, 700, 10, kBlue); };
  window_.SetSize(900, 200);
  EXPECT_EQ(bar_.nWidth(), window_.GetCliRect().right);
  EXPECT_TRUE(pump_until([this] { return capture(bar_.hWnd).at(700, 10) == kBlue; }));
}

TEST_F(BitmapButton, OnABarTheBitmapIsCentredOnTheBarsOwnBackground) {
  const TBtnBmp& button = OnBar();
  const Capture look = Look(button);
  const RECT bitmap = bounds_of(look, kRed);
  // The bitmap is 4 columns wide: (33 - 4) / 2 gives 14, rounded down.
  EXPECT_EQ(bitmap.left, 14);
  EXPECT_EQ(bitmap.top, 16);
  EXPECT_EQ(look.count(kGreen), 0);
  const Capture bar = capture(bar_.hWnd);
  // Column 300 of the bar is clear of the only button and shows the plain background.
  for (int y = 0; y < 33; ++y) EXPECT_EQ(look.at(0, y), bar.at(300, y)) << y;
}

TEST_F(BitmapButton, ADisabledButtonIsGreyAndDeaf) {
  TBtnBmp& button = OnBar({.bWhen = [] { return false; }});
  click(button.hWnd);
  // The bitmap has 12 pixels, one of them the transparent corner. The 11 red ones turn to 255 / 3
  // + 20 = 105.
  EXPECT_EQ(Look(button).count(grey(105)), 11);
  EXPECT_TRUE(clicked_.empty());

  button.bWhen = nullptr;
  button.Enable();
  EXPECT_EQ(Look(button).count(kRed), 11);
  click(button.hWnd);
  // Exactly one entry is wanted, so a click kept from the disabled state would fail here.
  EXPECT_TRUE(pump_until([&] { return clicked_ == std::vector{&button}; }));
}

TEST_F(BitmapButton, TheMouseLightsTheButtonAndItsStripUntilItLeaves) {
  const TBtnBmp& button = OnBar({.oPopup = TMenu{}});
  const Capture resting = Look(button);
  const RECT arrow = bounds_of(resting, kBlack);
  // The arrow has rows of 5, 3 and 1 pixels. In the strip, columns 33 to 45, it takes 37 to 41,
  // with 4 columns free on each side.
  EXPECT_EQ(resting.count(kBlack), 5 + 3 + 1);
  EXPECT_EQ(std::tuple(arrow.left, arrow.top, arrow.right, arrow.bottom), std::tuple(37, 15, 41, 17));

  move_mouse(button.hWnd, 5, 5);
  ASSERT_TRUE(pump_until([&] { return button.lMOver; }));
  const Capture lit = Look(button);
  EXPECT_NE(lit.at(2, 20), resting.at(2, 20));
  // Columns 33 and 45 are the strip's edges and belong to its frame; 34 lies just inside.
  EXPECT_EQ(std::tuple(lit.at(33, 0), lit.at(34, 16), lit.at(45, 32)),
            std::tuple(grey(192), kWhite, grey(192)));

  move_mouse(window_.hWnd, 150, 300);
  EXPECT_TRUE(pump_until([&] { return capture(button.hWnd) == resting; }));
}

TEST_F(BitmapButton, TheStripOpensThePopupUnderTheButtonAndTheRestRunsTheAction) {
  int made = 0;
  int chosen = 0;
  TBtnBmp& button = OnBar({.oPopup = [&] {
    ++made;
    return TMenu{.aItems = {{"Uno", [&] { ++chosen; }}}};
  }});
  Script script;
  // The clicks probe the limits of the strip: 33 is its first column, 45 its last, and 32 the last
  // column that runs the action.
  script.then([&] { click(button.hWnd, 10, 33); })
      .when(menu_is_open,
            [&] {
              RECT menu{};
              GetWindowRect(open_menu(), &menu);
              // The menu's rectangle is in screen coordinates. Relative to the button, which is 33
              // high, it must start at the left edge and directly below.
              MapWindowPoints(nullptr, button.hWnd, reinterpret_cast<POINT*>(&menu), 2);
              EXPECT_EQ(std::pair(menu.left, menu.top), std::pair(0L, 33L));
              press_key(VK_ESCAPE);
            })
      .then([&] { click(button.hWnd, 10, 45); })
      .when(menu_is_open, [] { click(open_menu()); })
      .when([&] { return chosen == 1; }, [&] { click(button.hWnd, 10, 32); });
  ASSERT_TRUE(pump_until([this] { return !clicked_.empty(); }));
  EXPECT_TRUE(script.done());
  // The popup block runs afresh for each opening, and neither opening runs the button's action.
  EXPECT_EQ(made, 2);
  EXPECT_EQ(clicked_.size(), 1U);
}

TEST_F(BitmapButton, AFreeButtonShowsItsPressedBitmapOnlyWhenItHasOne) {
  TBtnBmp& button = TBtnBmp::New(window_, {.nTop = 60, .nLeft = 10, .lBorder = false});
  button.SetColor({}, kWhite);
  button.SetFile("RED.BMP", "BLUE.BMP");
  const RECT bitmap = bounds_of(Look(button), kRed);
  EXPECT_EQ(std::pair(bitmap.left, bitmap.top), std::pair(0L, 1L));
  // Without a given size the button is 20 by 20. All but the 11 red pixels show the background,
  // including the bitmap's transparent corner.
  EXPECT_EQ(Look(button).count(kWhite), 20 * 20 - 11);

  button.GoDown();
  EXPECT_EQ(Look(button).at(1, 1), kBlue);
  button.GoUp();
  EXPECT_EQ(Look(button).at(1, 1), kRed);
  // Without a second file there is no pressed look, so GoDown must leave lPressed false.
  button.SetFile("RED.BMP");
  button.GoDown();
  EXPECT_FALSE(button.lPressed);
}

TEST_F(BitmapButton, AFreeButtonWithAPopupOpensItFromItsLastColumnsWithoutAStrip) {
  int chosen = 0;
  TBtnBmp& button = TBtnBmp::New(window_, {.nTop = 60, .nLeft = 10, .nWidth = 40});
  button.bAction = [this](TBtnBmp& pressed) { clicked_.push_back(&pressed); };
  button.oPopup = TMenu{.aItems = {{"Uno", [&] { ++chosen; }}}};
  // Black would come from the strip's arrow.
  EXPECT_EQ(Look(button).count(kBlack), 0);

  Script script;
  // The last 13 of the 40 columns open the menu: 27 is the first of them, and 26 still runs the
  // action.
  script.then([&] { click(button.hWnd, 10, 40 - 13); })
      .when(menu_is_open, [] { click(open_menu()); })
      .when([&] { return chosen == 1; }, [&] { click(button.hWnd, 10, 40 - 14); });
  ASSERT_TRUE(pump_until([this] { return !clicked_.empty(); }));
  EXPECT_TRUE(script.done());
  EXPECT_EQ(chosen, 1);
}

TEST_F(BitmapButton, BoundToADialogItemItClicksOnceAndPlacesItsCaption) {
  int clicks = 0;
  TDialog dialog({.cResName = "MSGGET"});
  const auto& left = TBtnBmp::ReDefine(dialog, {.nId = 201, .cCaption = "  II ", .cLayout = "RIGHT"});
  const auto& centred =
      TBtnBmp::ReDefine(dialog, {.nId = 202, .bAction = [&](TBtnBmp&) { ++clicks; }, .cCaption = "II"});
  dialog.Activate({.lModal = false});
  SYSREFRESH();
  save_screenshot(dialog.hWnd, "bitmap_button_captions");
  EXPECT_NEAR(bounds_of(Look(left), kBlack).left, 6, 1);
  // The first stroke of a centred II starts a little left of the middle, hence the tolerance.
  EXPECT_NEAR(bounds_of(Look(centred), kBlack).left, centred.nWidth() / 2.0, 4);
  EXPECT_EQ(Look(left).at(left.nWidth() - 1, 5), GetSysColor(COLOR_BTNSHADOW));

  click(centred.hWnd);
  // Waiting for more than 0 instead of exactly 1 lets a click that is reported twice show up in
  // the next check.
  ASSERT_TRUE(pump_until([&] { return clicks > 0; }));
  EXPECT_EQ(clicks, 1);
  EXPECT_NE(dialog.hWnd, nullptr);
}

TEST_F(BitmapButton, WithId1ItStandsInForTheDefaultButton) {
  TDialog dialog;
  TBtnBmp::New(dialog, {.cResName = "CANCEL"});
  // Return in a dialog without a default push button arrives as the command IDOK. This button is
  // made second, so its id and not its position must bring the command here.
  TBtnBmp::New(dialog, {.nLeft = 30, .cResName = "OK", .bAction = [&](TBtnBmp&) { dialog.End(kDialogOk); }})
      .nId = IDOK;
  Script script;
  // Queued beforehand, because the modal Activate returns only once the dialog has ended.
  script.then([] { press_key(VK_RETURN); });
  dialog.Activate();
  EXPECT_EQ(dialog.nResult, kDialogOk);
}

TEST_F(BitmapButton, AnActionMayDestroyTheWindowAndNothingLeaks) {
  const auto round = [] {
    // The optional lets the exit button's action destroy the window, and with it the button whose
    // action is still running.
    std::optional<TWindow> window(std::in_place, WindowOptions{.bounds = RECT{0, 400, 500, 600}});
    TBar& bar = TBar::New(*window, {.nBtnWidth = 44, .nBtnHeight = 46, .l2007 = true});
    TBtnBmp::NewBar(bar, {.cResName = "PRINTER", .cCaption = "Stampa", .oPopup = TMenu{}});
    TBtnBmp::NewBar(bar, {.cResName = "ZOOM", .cCaption = "Zoom"}).Disable();
    TBtnBmp::New(*window, {.nTop = 60, .nLeft = 10, .nWidth = 90, .cResName = "OK", .cCaption = "Conferma"});
    const auto& exit = TBtnBmp::NewBar(bar, {.cResName = "EXIT",
                                             .bAction = [&](TBtnBmp&) { window.reset(); },
                                             .cToolTip = "Esci",
                                             .lGroup = true});
    window->Show();
    SYSREFRESH();
    save_screenshot(window->hWnd, "bitmap_buttons");
    click(exit.hWnd);
    ASSERT_TRUE(pump_until([&] { return !window; }));
  };
  // The first round creates whatever is made once and then kept, so the ten counted rounds show
  // only what each one leaves behind.
  round();
  const HandleCounts before = handle_counts();
  for (int i = 0; i < 10; ++i) round();
  EXPECT_EQ(handle_counts(), before);
}

}  // namespace
}  // namespace voltarix::test
