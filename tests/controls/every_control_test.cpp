// Dialogs that hold every control, made in code and bound to a resource.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "controls/bitmap_button.h"
#include "controls/browse.h"
#include "controls/combo_box.h"
#include "controls/edit_field.h"
#include "controls/status_bar.h"
#include "kit/bar.h"
#include "kit/bitmap_control.h"
#include "kit/button.h"
#include "kit/folder.h"
#include "kit/icon_control.h"
#include "kit/list_box.h"
#include "kit/multi_line_edit.h"
#include "kit/progress.h"
#include "kit/radio_group.h"
#include "kit/say.h"
#include "kit/scroll_bar.h"
#include "tests/support/form_fixture.h"
#include "tests/support/handle_counts.h"
#include "tests/support/pixels.h"
#include "tests/support/raised_error.h"

namespace voltarix::test {
namespace {

// The bound variables are members while the dialogs are locals of the test bodies, so a variable
// outlives the controls that refer to it. Keep that order when adding a test: a dialog kept longer
// than the fixture would leave its controls bound to dead variables.
class EveryControl : public FormFixture {
 protected:
  // Binds the fields to members of the fixture through bSetGet. `town` is bound three times, to
  // two combo boxes and the list box, so a change to its initial value affects all three.
  void add_fields(TWindow& owner) {
    constexpr COLORREF kCream = RGB(255, 255, 220);
    TSay::New(owner, {.nTop = 12, .nLeft = 10, .nWidth = 50, .cText = "Importo:"});
    TGet::New(owner, {.nTop = 10,
                      .nLeft = 70,
                      .nWidth = 100,
                      .nHeight = 20,
                      .bSetGet = amount,
                      .cPicture = "@E 999,999.99",
                      .nClrBack = kCream});
    TGet::New(
        owner,
        {.nTop = 10, .nLeft = 180, .nWidth = 100, .nHeight = 20, .bSetGet = password, .lPassword = true});
    TComboBox::New(owner, {.nTop = 40,
                           .nLeft = 10,
                           .nWidth = 160,
                           .bSetGet = town,
                           .aItems = {"Pisa", "Roma"},
                           .nClrBack = kCream});
    // This box gets no aItems. CBS_DROPDOWN includes an edit part, which can hold a text such as
    // "Roma" that is in no list.
    TComboBox::New(owner, {.nTop = 40, .nLeft = 180, .nWidth = 100, .nStyle = CBS_DROPDOWN, .bSetGet = town});
    TRadMenu::New(owner, {.aPrompts = {"Contanti", "Bonifico"}, .nTop = 70, .nLeft = 10, .bSetGet = option});
    TListBox::New(owner, {.nTop = 70,
                          .nLeft = 180,
                          .nWidth = 100,
                          .nHeight = 45,
                          .bSetGet = town,
                          .aItems = {"Pisa", "Roma"}});
    TMultiGet::New(owner, {.nTop = 120, .nLeft = 10, .nWidth = 270, .nHeight = 45, .bSetGet = notes});
  }

  void add_browse(TWindow& owner) {
    // nAt counts rows from 1 and the vector from 0: row 1 reads towns[0], "Lucca", and row 5 reads
    // towns[4], "Siena". The subscript is unchecked, so nAt has to stay within 1 to 5.
    const auto line = [this](TWBrowse& browse) { return BrowseLine{towns[browse.nAt - 1]}; };
    TWBrowse::New(owner, {.nRow = 265,
                          .nCol = 10,
                          .nWidth = 298,
                          .nHeight = 70,
                          .bLine = line,
                          .aHeaders = {"Comune"},
                          .aColSizes = {150},
                          .cAlias = ""})
        .SetArray(towns);
  }

  // Works in two stages around open(): the folder, its pages and the loose controls are added
  // first, the button bar and the message bar afterwards, when the dialog has its window. The
  // dialog is still open on return, and the caller decides how it ends.
  void open_full_dialog(TDialog& dialog) {
    TFolder& folder =
        TFolder::New(dialog, {.nTop = 45, .nLeft = 10, .nHeight = 210, .aPrompts = {"Dati", "Altro"}});
    add_fields(*folder.aDialogs[0]);
    TBitmap::New(*folder.aDialogs[1], {.cResName = "VUKO"});
    add_browse(dialog);
    TButton::New(dialog, {.nTop = 45, .nLeft = 320, .cCaption = "&Conferma", .lDefault = true});
    TBtnBmp::New(dialog, {.nTop = 80, .nLeft = 320, .nWidth = 36, .nHeight = 32, .cResName = "EXIT"});
    TIconControl::New(dialog, 125, 320, TIcon::from_system(IDI_EXCLAMATION));
    TProgress::New(dialog, {.nTop = 170, .nLeft = 320, .nWidth = 75});
    TScrollBar::New(dialog, {.lVertical = false, .nMax = 9, .nTop = 205, .nLeft = 320, .nWidth = 75});
    // Set before open() so that the very first painting is counted as well.
    dialog.bPainted = [this](HDC) { ++paintings; };
    open(dialog);

    TBar& bar = TBar::New(dialog, {.nBtnWidth = 33, .nBtnHeight = 33, .l2007 = true});
    TBtnBmp& print = TBtnBmp::NewBar(bar, {.cResName = "PRINTER", .cToolTip = "Stampa", .oPopup = TMenu{}});
    // Asked for directly, so that a round includes the tooltip without any mouse movement.
    print.ShowToolTip(5, 5);
    TBtnBmp::NewBar(bar, {.cResName = "ZOOM"}).Disable();
    dialog.oMsgBar = &TMsgBar::New(dialog, {.cMsg = "Pronto", .lClock = true, .lKbd = true});
    // RDW_UPDATENOW has the pending painting done before the call returns, children included, so
    // the screenshot and the painting count need not wait for the message loop. The flags
    // invalidate nothing by themselves.
    RedrawWindow(dialog.hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }

  double amount = 1234.5;
  std::string password = "secret  ";
  std::string town = "Roma";
  std::string notes = "Prima riga\r\nSeconda riga";
  std::vector<std::string> towns = {"Lucca", "Pisa", "Prato", "Roma", "Siena"};
  int option = 2;
  int paintings = 0;
};

// Compares the handle counts before and after 200 rounds, so that a leak of even one handle per
// round shows up as a difference of 200.
TEST_F(EveryControl, OpeningAndClosingLeavesNoHandleBehind) {
  constexpr int kRounds = 200;
  const auto round = [&](int number) {
    TDialog dialog({.cCaption = "Tutti i controlli", .nWidth = 415, .nHeight = 400});
    open_full_dialog(dialog);
    if (number == 0) save_screenshot(dialog.hWnd, "every_control");
    // In turn confirmed, cancelled, and destroyed while it is open.
    if (number % 3 == 0) confirm_dialog(dialog);
    if (number % 3 == 1) cancel_dialog(dialog);
    // For numbers such as 2 and 5 neither branch above ran, so the dialog is still open here and
    // is torn down by its destructor when the lambda returns.
    SYSREFRESH();
  };

  // Round 0 stays outside the comparison: whatever is created once and then kept already exists
  // when `before` is taken.
  round(0);
  const HandleCounts before = handle_counts();
  for (int number = 1; number <= kRounds; ++number) round(number);
  EXPECT_EQ(handle_counts(), before);
  // With round 0 there are 201 dialogs, so a count above 200 takes on average at least one
  // painting per dialog. Without this check the test could pass with nothing drawn.
  EXPECT_GT(paintings, kRounds);
}

// The two mistakes surface at different moments: a repeated id as soon as the second control is
// redefined, an id that the resource lacks only when the dialog is opened.
TEST_F(EveryControl, AWrongOrRepeatedIdIsAnError) {
  TDialog dialog({.cResName = "PRINT"});
  TGet::ReDefine(dialog, {.nId = 105, .bSetGet = amount});
  const Error repeated = raised_error([&] { TComboBox::ReDefine(dialog, {.nId = 105, .bSetGet = town}); });
  EXPECT_EQ(repeated.subSystem, "GuiKit");
  EXPECT_EQ(repeated.description, "Duplicated Id");
  EXPECT_EQ(repeated.operation, "No:    105");

  TGet::ReDefine(dialog, {.nId = 999, .bSetGet = amount});
  const Error wrong = raised_error([&] { open(dialog); });
  EXPECT_EQ(wrong.description, "Non defined Id");
  EXPECT_EQ(wrong.operation, "No:    999");
  // A failed opening must leave no window handle behind in the dialog object.
  EXPECT_EQ(dialog.hWnd, nullptr);
}

TEST_F(EveryControl, WithoutAnOwnerAControlJoinsTheNewestOpenWindow) {
  TWindow main({.cTitle = "Prova"});
  {
    // The dialog is never opened here; constructing it is enough to make it the default owner. The
    // inner scope destroys it, after which `main` is the default again.
    const TDialog dialog({.cCaption = "Prova"});
    EXPECT_EQ(TGet::New({.bSetGet = amount}).oWnd, &dialog);
  }
  EXPECT_EQ(TMsgBar::New({.cMsg = "Pronto"}).oWnd, &main);

  main.End();
  // With `main` ended there is no window left to join, so creating a control raises an error
  // instead of returning one.
  EXPECT_EQ(raised_error([] { TMsgBar::New({.cMsg = "Pronto"}); }).description,
            "Cannot create window or control");
}

}  // namespace
}  // namespace voltarix::test
