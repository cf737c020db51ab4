/*
 * Drives a combo box in a real dialog with keys and direct calls, and checks that the bound
 * variable, the program's item list and the window's own list agree. Tests set the variable first,
 * open the form, type or choose, and then read the variable, the reported changes and the text.
 * Others follow Enter and Esc from the box to its dialog, the colour during a failed validation,
 * and the value kept while the box is disabled.
 */
#include "controls/combo_box.h"

#include <gmock/gmock.h>
#include <uxtheme.h>

#include <array>
#include <string>
#include <vector>

#include "controls/bitmap_button.h"
#include "kit/button.h"
#include "library/forms/control_helpers.h"
#include "tests/support/form_fixture.h"
#include "tests/support/pixels.h"
#include "tests/support/raised_error.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;
using Texts = std::vector<std::string>;

/// What the window lists, which must be `aItems` at all times.
Texts listed(const TComboBox& combo) {
  Texts texts;
  for (LRESULT index = 0; index < combo.SendMsg(CB_GETCOUNT); ++index) {
    // CB_GETLBTEXT takes no buffer size, so entries in these tests must stay below 64 characters.
    std::array<char, 64> text{};
    combo.SendMsg(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    texts.emplace_back(text.data());
  }
  EXPECT_EQ(texts, *combo.aItems);
  return texts;
}

class ComboBox : public FormFixture {
 protected:
  /// A box on `value`, which reports its changes to `changes`, in the opened dialog.
  TComboBox& open_with(ComboBoxOptions options) {
    // Replaces whatever binding and change block the caller passed. The caller sets `value`
    // beforehand, as the box starts from it.
    options.bSetGet = value;
    options.bChange = [this](TComboBox&, const std::string& text) { changes.push_back(text); };
    TComboBox& combo = TComboBox::New(dialog, options);
    TButton::New(dialog, {.nTop = 100, .cCaption = "Ok"});
    open(dialog);
    return combo;
  }

  // Declared before the dialog and so destroyed after it: the box in the dialog stays bound to
  // this variable and reports to `changes`.
  std::string value;
  Texts changes;
  TDialog dialog{{.nHeight = 300}};
};

// Trailing blanks do not count in the comparison, so "B" finds "B ". The whole entry has to match,
// so "A  " passes over "AB" and finds "A" at position 2. A value that is not listed is put in
// front of the others, as with "C".
TEST_F(ComboBox, StartsWithItsValueInTheList) {
  const struct {
    Texts items;
    std::string value;
    Texts list;
    int position;
  } cases[] = {
      {{"A", "B "}, "B", {"A", "B "}, 2},
      {{"AB", "A"}, "A  ", {"AB", "A"}, 2},
      {{"A", "B"}, "C", {"C", "A", "B"}, 1},
      {{"", "X"}, "", {"", "X"}, 1},
      {{}, "C", {"C"}, 1},
  };
  for (auto [items, variable, list, position] : cases) {
    // The box is bound to `variable` itself, so a copy is needed to show that opening did not
    // rewrite it, for instance by taking over the blanks of the matching entry.
    const std::string before = variable;
    TDialog reprint({.cResName = "PRINT"});
    TComboBox& combo =
        TComboBox::ReDefine(reprint, {.nId = 101, .bSetGet = variable, .aItems = std::ref(items)});
    open(reprint);
    EXPECT_EQ(listed(combo), list);
    EXPECT_EQ(items, list);
    EXPECT_EQ(combo.nAt(), position) << before;
    EXPECT_EQ(variable, before);
  }
}

TEST_F(ComboBox, EditsItsListOnAnOpenWindow) {
  value = "B";
  open(dialog);
  TComboBox& combo = TComboBox::New(dialog, {.bSetGet = value, .aItems = {"A", "B"}});
  EXPECT_EQ(combo.GetText(), "B");

  // Positions count from 1, and 0 changes nothing. Position 3 in a list of two appends, giving A,
  // B, C; the changed first entry and the unlisted "D" in front make it D, a, B, C.
  combo.Insert("none", 0);
  combo.Modify("none", 0);
  combo.Insert("C", 3);
  combo.Modify("a", 1);
  combo.Set("D");
  EXPECT_THAT(listed(combo), ElementsAre("D", "a", "B", "C"));
  EXPECT_EQ(combo.nAt(), 1);
  combo.Select(0);
  EXPECT_EQ(combo.nAt(), 0);

  // Four entries allow an insertion up to position 5 and a change up to position 4. One beyond
  // either is a bound error.
  EXPECT_EQ(raised_error([&] { combo.Insert("far", 6); }).genCode, gen_code::kBound);
  EXPECT_EQ(raised_error([&] { combo.Modify("far", 5); }).genCode, gen_code::kBound);
  combo.SetItems({"X", "B"});
  EXPECT_THAT(listed(combo), ElementsAre("X", "B"));
  EXPECT_EQ(combo.nAt(), 2);
}

// The variable receives the entry as listed, blanks included. Esc has two stages: the first press
// closes the dropped list and leaves the dialog open, and only the second closes the dialog.
TEST_F(ComboBox, AChoiceStoresTheEntryAndEscClosesOnlyTheList) {
  value = "A";
  TComboBox& combo = open_with({.aItems = {"A", "B  "}});
  int closings = 0;
  combo.bCloseUp = [&](TComboBox&) { ++closings; };

  press(VK_DOWN);
  EXPECT_EQ(value, "B  ");
  EXPECT_THAT(changes, ElementsAre("B  "));

  press(VK_F4);
  ASSERT_EQ(combo.SendMsg(CB_GETDROPPEDSTATE), TRUE);
  press(VK_ESCAPE);
  EXPECT_EQ(combo.SendMsg(CB_GETDROPPEDSTATE), FALSE);
  EXPECT_EQ(closings, 1);
  ASSERT_NE(dialog.hWnd, nullptr);
  press(VK_ESCAPE);
  EXPECT_EQ(dialog.hWnd, nullptr);
}

TEST_F(ComboBox, AChoiceReplacesATypedText) {
  value = "Pisa";
  open_with({.nStyle = CBS_DROPDOWN, .aItems = {"Pisa", "Roma"}});

  type("x");
  // One typed character is reported twice, each time with the new text.
  EXPECT_THAT(changes, ElementsAre("x", "x"));
  // The typed "x" matches no entry, so the move down starts at the top of the list and takes Pisa,
  // not Roma.
  press(VK_DOWN);
  EXPECT_EQ(value, "Pisa");
}

// "ac" becomes AC, and Left puts the caret between the two. The b goes in as B and fills the
// length of 3, so the d is refused and the caret stays behind the second character.
TEST_F(ComboBox, TypesCapitalsUpToItsLength) {
  TComboBox& combo = open_with({.nStyle = CBS_DROPDOWN, .cPicture = "@!", .nLen = 3});

  type("ac");
  press(VK_LEFT);
  type("bd");
  EXPECT_EQ(combo.GetText(), "ABC");
  EXPECT_EQ(combo.SendMsg(CB_GETEDITSEL), MAKELONG(2, 2));
  ASSERT_TRUE(confirm(dialog));
  EXPECT_EQ(value, "ABC");
}

// The first Enter only accepts B and closes the list. It must not reach the default button too, or
// the form would be confirmed while the user is still choosing. The second Enter finds no open
// list and confirms.
TEST_F(ComboBox, EnterClosesADroppedListAndOtherwisePressesTheDefaultButton) {
  for (const DWORD style : {CBS_DROPDOWNLIST, CBS_DROPDOWN}) {
    SCOPED_TRACE(style);
    value = "A";
    TDialog form;
    const TComboBox& combo = TComboBox::New(form, {.nStyle = style, .bSetGet = value, .aItems = {"A", "B"}});
    TButton::New(form, {.nTop = 100, .lDefault = true, .bAction = [&] { confirm_dialog(form); }});
    open(form);

    for (const int key : {VK_F4, VK_DOWN, VK_RETURN}) press(key);
    EXPECT_EQ(value, "B");
    EXPECT_EQ(combo.SendMsg(CB_GETDROPPEDSTATE), FALSE);
    EXPECT_NE(form.hWnd, nullptr);
    press(VK_RETURN);
    EXPECT_EQ(form.nResult, kDialogOk);
  }
}

TEST_F(ComboBox, EnterReachesABitmapButtonWithId1) {
  int clicks = 0;
  TComboBox::New(dialog, {.bSetGet = value});
  // When a dialog has no default push button, Enter is sent on as the command IDOK, so a control
  // with that id has to answer it.
  TBtnBmp::New(dialog, {.nTop = 100, .bAction = [&](TBtnBmp&) { ++clicks; }}).nId = IDOK;
  open(dialog);

  press(VK_RETURN);
  EXPECT_EQ(clicks, 1);
}

// Letters are dropped wherever the caret stands: "x13" leaves 13, and after Left the 2 goes
// between the digits.
TEST_F(ComboBox, TypesDigitsOnly) {
  TComboBox& combo = open_with({.nStyle = CBS_DROPDOWN, .cPicture = "9"});

  type("x13");
  press(VK_LEFT);
  type("y2");
  EXPECT_EQ(combo.GetText(), "123");
}

TEST_F(ComboBox, IsRedOnlyWhileTheValidationComplains) {
  for (const DWORD style : {CBS_DROPDOWNLIST, CBS_DROPDOWN, CBS_SIMPLE}) {
    TDialog form;
    TComboBox& combo = TComboBox::New(form, {.nHeight = 80, .nStyle = style, .bSetGet = value});
    // Makes the validation fail each time, so that confirming brings up the message box.
    combo.Cargo = [](TControl&) { return false; };
    open(form);
    const auto red_share = [&] {
      const Capture look = capture(combo.hWnd);
      return 100 * look.count(kInvalidFieldColor) / (look.width * look.height);
    };
    int while_shown = 0;
    // The colour has to be measured while the box is on the screen, because it is taken away again
    // before confirm returns. The drop-down list also loses its visual style for that time and
    // must get it back.
    boxes.while_shown = [&](const ShownMessage&) {
      while_shown = red_share();
      // Wine would show the colour through a visual style; Windows does not for this kind of box.
      EXPECT_EQ(GetWindowTheme(combo.hWnd) == nullptr, style == CBS_DROPDOWNLIST) << style;
      save_screenshot(form.hWnd, "red_combo_" + std::to_string(style));
    };

    EXPECT_FALSE(confirm(form));
    EXPECT_GT(while_shown, 50) << style;
    EXPECT_EQ(red_share(), 0) << style;
    EXPECT_NE(GetWindowTheme(combo.hWnd), nullptr) << style;
  }
}

TEST_F(ComboBox, KeepsItsValueAsideWhileDisabled) {
  value = "B";
  TComboBox& combo = open_with({.nStyle = CBS_DROPDOWN, .aItems = {"A", "B"}});

  CTLDISABLE(combo);
  // A second disabling must not set aside the cleared contents in place of B.
  CTLDISABLE(combo);
  EXPECT_FALSE(combo.IsEnabled());
  EXPECT_EQ(value, "");
  EXPECT_EQ(combo.GetText(), "");
  CTLENABLE(combo);
  EXPECT_TRUE(combo.IsEnabled());
  EXPECT_EQ(value, "B");
  EXPECT_EQ(combo.GetText(), "B");

  // The box is already enabled, so enabling it again has nothing to restore and must leave the
  // list as it is.
  combo.Select(1);
  CTLENABLE(combo);
  EXPECT_THAT(listed(combo), ElementsAre("A", "B"));

  combo.SetFocus();
  SYSREFRESH();
  // This text is not in the list. It has to survive being set aside and brought back just like a
  // chosen entry, until confirming finds it in the variable.
  type("typed");
  CTLDISABLE(combo);
  CTLENABLE(combo);
  ASSERT_TRUE(confirm(dialog));
  EXPECT_EQ(value, "typed");
}

}  // namespace
}  // namespace voltarix::test
