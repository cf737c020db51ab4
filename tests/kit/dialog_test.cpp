/*
 * Opens dialogs, with and without a template resource, and checks how they block, close, place
 * their controls, paint and report errors. A modal Activate returns only once the dialog has
 * closed, so those tests arm a Script beforehand that acts from within its message loop. Modeless
 * dialogs return at once, and the test serves messages itself with SYSREFRESH. Closing goes
 * through bValid, which may refuse; the tests count how often it is asked and compare nResult
 * before and after.
 */
#include "kit/dialog.h"

#include <gmock/gmock.h>

#include "kit/bitmap_control.h"
#include "kit/button.h"
#include "kit/icon_control.h"
#include "kit/message_loop.h"
#include "kit/progress.h"
#include "kit/say.h"
#include "tests/kit/sample_controls.h"
#include "tests/support/handle_counts.h"
#include "tests/support/input.h"
#include "tests/support/pixels.h"
#include "tests/support/raised_error.h"
#include "tests/support/script.h"

namespace voltarix::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// RECT has no comparison of its own. The order is top, left, bottom, right, as in the kit's
// row-first arguments.
std::vector<LONG> edges(const RECT& r) { return {r.top, r.left, r.bottom, r.right}; }

TEST(Dialog, AModalOneBlocksItsOwnerUntilValidLetsItGo) {
  TWindow owner({.cTitle = "Fatture"});
  owner.Show();
  // No owner is passed: the dialog takes the active window, which is why owner is shown first. The
  // blanks at the end of the caption are expected to be dropped.
  TDialog dialog({.cCaption = "Cliente   ", .cResName = "MSGGET"});
  const TButton& ok = TButton::ReDefine(dialog, {.nId = 201, .bAction = [&] { dialog.End(7); }});
  int asked = 0;

  Script script;
  script
      .then([&] {
        EXPECT_EQ(dialog.GetText(), "Cliente");
        EXPECT_FALSE(owner.IsEnabled());
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), 102);
        click(ok.hWnd);
      })
      .when([&] { return asked == 1; },
            [&] {
              // The first End(7) was refused, so the 7 must not have been stored. Alt+C then runs
              // the same button's action again, and the second question is answered with true.
              EXPECT_EQ(dialog.nResult, kDialogCancel);
              press_key('C', {VK_MENU});
            });
  dialog.Activate({.bValid = [&] { return ++asked == 2; }});

  EXPECT_EQ(dialog.nResult, 7);
  EXPECT_EQ(dialog.hWnd, nullptr);
  EXPECT_TRUE(owner.IsEnabled());
  EXPECT_EQ(GetActiveWindow(), owner.hWnd);
}

TEST(Dialog, EscAndTheCloseBoxCancelWhereverTheFocusIs) {
  const std::function<void(TDialog&)> ways[] = {
      [](TDialog&) { press_key(VK_ESCAPE); },  // in a control that has no object
      [](TDialog& dialog) {
        dialog.FindControl(201)->SetFocus();
        press_key(VK_ESCAPE);
      },
      [](TDialog& dialog) { dialog.PostMsg(WM_SYSCOMMAND, SC_CLOSE); },
  };
  for (const auto& close : ways) {
    // Made anew for each way of closing, so that one round's result cannot satisfy the next.
    TDialog dialog({.cResName = "MSGGET"});
    TButton::ReDefine(dialog, {.nId = 201});
    int asked = 0;
    Script script;
    script.then([&] { close(dialog); });
    // Agrees at the first question; the count shows that closing asks exactly once, whichever way
    // it began.
    dialog.Activate({.bValid = [&] { return ++asked > 0; }});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialog.nResult, kDialogCancel);
    EXPECT_EQ(dialog.Cargo, std::nullopt);
  }
}

TEST(Dialog, AModelessOneClosesWhenMessagesAreNextServed) {
  TDialog dialog;
  bool may_close = false;
  dialog.Activate({.bValid = [&] { return may_close; }, .lModal = false});
  dialog.End(5);
  // The refused End(5) must leave nothing pending: the dialog is still visible after the messages
  // are served.
  SYSREFRESH();
  EXPECT_TRUE(IsWindowVisible(dialog.hWnd));

  may_close = true;
  dialog.End(5);
  // End on a modeless dialog does not destroy the window at once, so code that follows the call
  // can still use hWnd until messages are served.
  EXPECT_NE(dialog.hWnd, nullptr);
  SYSREFRESH();
  EXPECT_EQ(dialog.hWnd, nullptr);
  EXPECT_EQ(dialog.nResult, 5);
}

TEST(Dialog, OutlivesTheWindowThatHappenedToBeActive) {
  // Held in an optional so that it can be destroyed while second, made later, lives on.
  std::optional<TDialog> first(std::in_place);
  first->Activate({.lModal = false});
  TDialog second;
  second.Activate({.lModal = false});
  // Makes sure the danger exists: Windows destroys owned windows along with their owner, so second
  // would vanish with first if it stayed owned.
  ASSERT_EQ(GetWindow(second.hWnd, GW_OWNER), first->hWnd);
  first.reset();
  EXPECT_TRUE(IsWindowVisible(second.hWnd));
}

TEST(Dialog, ControlsMadeInCodeStandAtTheirPixelsInEitherKindOfDialog) {
  for (const char* resource : {"", "MSGGET"}) {
    // Odd sizes on purpose: a dialog template counts in dialog units, and rounding to those would
    // move edges by a pixel.
    TDialog dialog({.cResName = resource, .nTop = 50, .nLeft = 70, .nWidth = 301, .nHeight = 203});
    TSay& early = TSay::New(dialog, {.nTop = 3, .nLeft = 5, .nWidth = 71, .nHeight = 13, .cText = "Però"});
    dialog.Activate({.lModal = false});
    // Made after the window exists, whereas early was made before it. Both must land on their
    // pixels, for example 31 + 23 = 54 for the bottom edge, and late must still receive the
    // dialog's font.
    const TButton& late = TButton::New(dialog, {.nTop = 31, .nLeft = 7, .nWidth = 41, .nHeight = 23});

    EXPECT_THAT(edges(early.GetCoors()), ElementsAre(3, 5, 16, 76));
    EXPECT_THAT(edges(late.GetCoors()), ElementsAre(31, 7, 54, 48));
    EXPECT_EQ(early.GetText(), "Però");
    EXPECT_EQ(late.SendMsg(WM_GETFONT), dialog.SendMsg(WM_GETFONT));
    if (*resource == '\0') {
      EXPECT_THAT(edges(dialog.GetCoors()), ElementsAre(50, 70, 253, 371));
    }
  }
}

TEST(Dialog, IsWidenedWithItsControlsAndThenCentred) {
  // Serves as the measure: the same template without widening.
  TDialog plain({.cResName = "MSGGET"});
  const TButton& before = TButton::ReDefine(plain, {.nId = 202});
  plain.Activate({.lModal = false});
  TDialog wide({.cResName = "MSGGET"});
  const TButton& after = TButton::ReDefine(wide, {.nId = 202});
  wide.Activate({.lCentered = true, .lModal = false, .lResize16 = true});

  // Widths and left edges grow by a sixth, while the bottom edges stay. The tolerance of 1 allows
  // for rounding.
  EXPECT_NEAR(wide.nWidth(), plain.nWidth() * 7 / 6.0, 1);
  EXPECT_NEAR(after.GetCoors().left, before.GetCoors().left * 7 / 6.0, 1);
  EXPECT_NEAR(after.nWidth(), before.nWidth() * 7 / 6.0, 1);
  EXPECT_EQ(after.GetCoors().bottom, before.GetCoors().bottom);
  // For a centred window the two margins are equal, so left + right gives the screen width, and
  // top + bottom its height.
  EXPECT_NEAR(wide.GetCoors().left + wide.GetCoors().right, GetSystemMetrics(SM_CXSCREEN), 1);
  EXPECT_NEAR(wide.GetCoors().top + wide.GetCoors().bottom, GetSystemMetrics(SM_CYSCREEN), 1);
}

TEST(Dialog, WrongIdsAndWindowsThatCannotBeMadeReachTheErrorHandler) {
  TDialog dialog({.cResName = "MSGGET"});
  // Accepted for now, because an id is compared with the template only on activation. The second
  // use of 999 fails at once.
  TSay::ReDefine(dialog, {.nId = 999});

  const Error twice = raised_error([&] { TButton::ReDefine(dialog, {.nId = 999}); });
  EXPECT_EQ(twice.subSystem, "GuiKit");
  EXPECT_EQ(twice.description, "Duplicated Id");
  EXPECT_EQ(twice.operation, "No:    999");

  const Error missing = raised_error([&] { dialog.Activate(); });
  EXPECT_EQ(missing.description, "Non defined Id");
  EXPECT_EQ(missing.operation, "No:    999");
  // A failed activation must not leave a half-made window behind.
  EXPECT_EQ(dialog.hWnd, nullptr);

  TWindow window({.cTitle = "Prova"});
  const Error no_class = raised_error([&] { StockControl::New(window, 0, "NO SUCH CLASS"); });
  EXPECT_EQ(no_class.description, "Cannot create window or control");
  EXPECT_THAT(no_class.operation, HasSubstr("NO SUCH CLASS"));
  EXPECT_THAT(raised_error([] { TDialog({.cResName = "ABSENT"}).Activate(); }).operation,
              HasSubstr("ABSENT"));
}

TEST(Dialog, UpdateRereadsOnlyTheControlsThatAskedForIt) {
  std::string value = "1";
  TDialog dialog;
  const TSay& live = TSay::New(dialog, {.bText = [&] { return value; }, .lUpdate = true});
  const TSay& fixed = TSay::New(dialog, {.bText = [&] { return value; }});
  dialog.Activate({.lModal = false});
  // Both labels have read "1" by now. Update calls bText again just for the one made with lUpdate.
  value = "2";
  dialog.Update();
  EXPECT_EQ(live.GetText(), "2");
  EXPECT_EQ(fixed.GetText(), "1");
}

TEST(Dialog, ItsColourShowsBehindLabelsAndTransparentBitmaps) {
  constexpr COLORREF kPane = RGB(10, 200, 30);
  constexpr COLORREF kOwn = RGB(250, 220, 90);
  TDialog dialog;
  dialog.SetColor(std::nullopt, kPane);
  const TSay& label = TSay::New(dialog, {});
  StockControl& plain = StockControl::New(dialog, 1);
  StockControl& colored = StockControl::New(dialog, 2);
  // An edit control keeps the system's window colour unless it is given its own; the dialog's
  // colour is not passed down to it.
  colored.SetColor(std::nullopt, kOwn);
  const TBitmap& clear = TBitmap::New(dialog, {.nTop = 100, .cResName = "PRINT", .lTransparent = true});
  const TBitmap& opaque = TBitmap::New(dialog, {.nTop = 100, .nLeft = 50, .cResName = "PRINT"});
  dialog.Activate({.lModal = false});
  SYSREFRESH();

  EXPECT_EQ(capture(dialog.hWnd).at(250, 5), kPane);
  EXPECT_EQ(capture(label.hWnd).at(5, 5), kPane);
  EXPECT_EQ(capture(plain.hWnd).at(50, 10), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(capture(colored.hWnd).at(50, 10), kOwn);
  EXPECT_EQ(capture(clear.hWnd).at(0, 0), kPane);
  // Outside its transparent parts the bitmap must look the same as the opaque one.
  EXPECT_EQ(capture(clear.hWnd).at(16, 16), capture(opaque.hWnd).at(16, 16));
  // Shows that the picture holds no pixel of the pane colour, so the match at (0, 0) above does
  // come from the dialog behind.
  EXPECT_EQ(capture(opaque.hWnd).count(kPane), 0);
}

TEST(Dialog, TwoHundredOfThemLeaveNoHandles) {
  const auto open_and_close = [] {
    TDialog dialog;
    dialog.SetColor(std::nullopt, RGB(1, 2, 3));
    TSay::New(dialog, {.cText = "Testo", .oFont = TFont("Arial")});
    TButton::New(dialog, {.nTop = 20});
    TBitmap::New(dialog, {.nLeft = 200, .cResName = "PRINT", .lTransparent = true});
    TIconControl::New(dialog, 50, 200, TIcon::from_system(IDI_EXCLAMATION));
    TProgress::New(dialog, {.nTop = 140});
    PaintedControl& painted = PaintedControl::New(dialog, 3);
    painted.cToolTip = "Aiuto";
    // The first painting ends the modal dialog, so a round needs no input and still gets as far as
    // drawing.
    painted.on_paint = [&] { dialog.End(); };
    dialog.Activate({.bInit = [&] { painted.CheckToolTip(); }});
  };
  // One round before counting, so that what is set up once and then kept is not taken for a leak.
  open_and_close();
  const HandleCounts before = handle_counts();
  for (int round = 0; round < 200; ++round) open_and_close();
  EXPECT_EQ(handle_counts(), before);

  // The counts do see what is held.
  const TFont font("Arial");
  const TWindow window({.cTitle = "Prova"});
  EXPECT_GT(handle_counts().gdi_objects, before.gdi_objects);
  EXPECT_GT(handle_counts().windows, before.windows);
}

}  // namespace
}  // namespace voltarix::test
