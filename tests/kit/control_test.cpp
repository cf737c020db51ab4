/*
 * Drives controls inside a real dialog with simulated keys, text and mouse, then checks who has
 * the focus, who is enabled and which blocks ran. The fixture builds the dialog and its edit
 * controls as members; a test sets their blocks, calls open() and sends input through press(),
 * which serves the resulting messages before it returns. Blocks write to locals of the test, and
 * the expectations read them. The SetGet test at the end needs no window.
 */
#include "kit/control.h"

#include <gmock/gmock.h>

#include "kit/button.h"
#include "kit/dialog.h"
#include "kit/hooks.h"
#include "kit/keys.h"
#include "kit/kit_messages.h"
#include "kit/message_loop.h"
#include "runtime/scoped_value.h"
#include "tests/kit/sample_controls.h"
#include "tests/support/input.h"
#include "tests/support/script.h"

namespace voltarix::test {
namespace {

using ::testing::ElementsAre;

/// A dialog with three edit controls; each test adds what it needs and then opens it.
class Controls : public ::testing::Test {
 protected:
  // Modeless, so Activate returns and the test body can go on; SYSREFRESH then serves what the
  // opening left in the queue.
  void open() {
    dialog.Activate({.lModal = false});
    SYSREFRESH();
  }
  static void press(int key, std::initializer_list<int> held = {}) {
    press_key(key, held);
    SYSREFRESH();
  }

  // Must stay above the controls: members are initialised in order of declaration, and each
  // control takes the dialog as its owner.
  TDialog dialog{{.nHeight = 300}};
  StockControl& first = StockControl::New(dialog, 0);
  StockControl& second = StockControl::New(dialog, 1);
  StockControl& third = StockControl::New(dialog, 2);
};

TEST_F(Controls, TabGoesRoundAndSeesTheValueThatTheControlJustStored) {
  std::string stored;
  first.bLostFocus = [&] { stored = first.GetText(); };
  // While stored is empty, second is out of use. The first Tab stores "" and so skips to third,
  // the next goes round to first, and after "Sì" is typed the third reaches second. That works
  // only if bLostFocus runs before bWhen is asked.
  second.bWhen = [&] { return !stored.empty(); };
  open();
  EXPECT_FALSE(second.IsEnabled());

  press(VK_TAB);
  EXPECT_EQ(GetFocus(), third.hWnd);
  press(VK_TAB);
  type_text("Sì");
  press(VK_TAB);
  EXPECT_EQ(stored, "Sì");
  EXPECT_EQ(GetFocus(), second.hWnd);

  // The way back: the emptied field stores "" again, so the same Tab now passes over second.
  press(VK_TAB, {VK_SHIFT});
  type_text("\b\b\t");
  SYSREFRESH();
  EXPECT_FALSE(second.IsEnabled());
  EXPECT_EQ(GetFocus(), third.hWnd);
}

TEST_F(Controls, AFalseValidHoldsTheFocusAgainstAllButACancelButton) {
  first.bValid = second.bValid = [] { return false; };
  int oks = 0;
  int cancels = 0;
  const TButton& ok = TButton::New(dialog, {.nTop = 100, .bAction = [&] { ++oks; }});
  const TButton& cancel = TButton::New(dialog, {.nTop = 130, .bAction = [&] { ++cancels; }, .lCancel = true});
  open();

  press(VK_TAB);
  EXPECT_EQ(GetFocus(), first.hWnd);
  click(ok.hWnd);
  SYSREFRESH();
  EXPECT_EQ(GetFocus(), first.hWnd);
  click(cancel.hWnd);
  EXPECT_TRUE(pump_until([&] { return cancels == 1; }));
  // Checked last, after the pumping, so that an OK action arriving late would be counted too.
  EXPECT_EQ(oks, 0);
}

TEST_F(Controls, EnterPressesTheFocusedButtonOrElseTheDefaultOneOnce) {
  std::string log;
  TButton& other = TButton::New(dialog, {.nTop = 100, .bAction = [&] { log += "other "; }});
  TButton& usual =
      TButton::New(dialog, {.nTop = 130, .lDefault = true, .bAction = [&] { log += "default "; }});
  open();
  // Enter in an edit control presses usual, then the focused other wins over it; with usual
  // disabled the last Enter adds nothing to the log.
  press(VK_RETURN);
  other.SetFocus();
  press(VK_RETURN);
  usual.Disable();
  first.SetFocus();
  press(VK_RETURN);
  EXPECT_EQ(log, "default other ");
}

TEST_F(Controls, TheButtonThatEnterWouldPressLooksLikeTheDefaultOne) {
  const TButton& usual = TButton::New(dialog, {.nTop = 100, .lDefault = true});
  const TButton& other = TButton::New(dialog, {.nTop = 130});
  // Asks the window, not the object. The button type is a number in the low style bits, hence the
  // mask before comparing.
  const auto looks_default = [](const TButton& button) {
    return (GetWindowLongA(button.hWnd, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  };
  open();
  // Shift+Tab goes round from first to other, the last control made. The next Tab returns to an
  // edit control, and usual gets the look back.
  press(VK_TAB, {VK_SHIFT});
  EXPECT_TRUE(looks_default(other));
  EXPECT_FALSE(looks_default(usual));
  press(VK_TAB);
  EXPECT_FALSE(looks_default(other));
  EXPECT_TRUE(looks_default(usual));
}

TEST_F(Controls, TheDialogKeepsTheKeyboardWhenItsLastControlGoesOutOfUse) {
  first.bWhen = [&] { return first.GetText().empty(); };
  second.bWhen = third.bWhen = [] { return false; };
  open();
  // The typed letter makes first.bWhen false, and no control is left to hold the focus. Escape
  // must still reach the dialog.
  press('X');
  EXPECT_FALSE(first.IsEnabled());
  press(VK_ESCAPE);
  EXPECT_EQ(dialog.hWnd, nullptr);
}

TEST_F(Controls, APaintedButtonIsClickedByItsLetterAndAsControlOneByEnter) {
  // A doubled ampersand stands for the character itself, so this caption offers no letter and
  // Alt+S must pass it by.
  const PaintedControl& escaped = PaintedControl::New(dialog, 3, "A&&S");
  PaintedControl& button = PaintedControl::New(dialog, 4, "&Salva", IDOK);
  open();
  press('S', {VK_MENU});
  press(VK_RETURN);
  EXPECT_EQ(button.clicks, 2);
  EXPECT_EQ(escaped.clicks, 0);

  button.Disable();
  press(VK_RETURN);
  EXPECT_EQ(button.clicks, 2);
}

TEST_F(Controls, AKeyGoesToItsBindingOrTheControlsBlockOrTheOwners) {
  std::vector<std::string> log;
  first.bKeyDown = [&](int key, LPARAM) { log.push_back("control " + std::to_string(key)); };
  dialog.bKeyDown = [&](int key, LPARAM) { log.push_back("owner " + std::to_string(key)); };
  const ScopedValue hooks(kit_hooks());
  kit_hooks().HELPTOPIC = [&](int topic) { log.push_back("help " + std::to_string(topic)); };
  first.nHelpId = 42;
  open();

  SETKEY(VK_F5, [&] { log.emplace_back("bound"); });
  press(VK_F5);
  SETKEY(VK_F5, nullptr);
  // With the binding removed, F5 (116) reaches the control's block. F1 becomes a help call with
  // nHelpId, Tab logs nothing and moves to second, and F6 (117) goes to the owner because second
  // has no block.
  for (const int key : {VK_F5, VK_F1, VK_TAB, VK_F6}) press(key);
  EXPECT_THAT(log, ElementsAre("bound", "control 116", "help 42", "owner 117"));
}

TEST_F(Controls, AComboBoxHearsOfItsEditsItsChoiceAndItsClosing) {
  StockControl& combo = StockControl::New(dialog, 3, "COMBOBOX", CBS_DROPDOWN);
  // The height of a drop-down combo box includes its list, so the 24 pixels from New would leave
  // no room for the items.
  combo.SetSize(120, 100);
  std::vector<UINT> heard;
  combo.on_message = [&](UINT message, WPARAM) {
    if (message == kit_message::kChange || message == kit_message::kCloseUp) heard.push_back(message);
  };
  combo.bValid = [&] { return combo.GetText() == "Roma"; };
  open();
  combo.SendMsg(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Roma"));
  combo.SetFocus();

  type_text("x\t");
  SYSREFRESH();
  EXPECT_THAT(heard, ElementsAre(2053));
  EXPECT_EQ(combo.edit_updates, 1);
  // The focus lies in the edit window inside the combo box, hence IsChild and not a comparison
  // with hWnd.
  EXPECT_TRUE(IsChild(combo.hWnd, GetFocus()));

  heard.clear();
  // F4 opens the list, Down chooses "Roma" (2053), F4 closes it (2066), and bValid then lets Tab
  // go.
  for (const int key : {VK_F4, VK_DOWN, VK_F4, VK_TAB}) press(key);
  EXPECT_THAT(heard, ElementsAre(2053, 2066));
  EXPECT_EQ(GetFocus(), first.hWnd);
}

TEST_F(Controls, ATooltipAppearsUnderTheRestingMouse) {
  PaintedControl& control = PaintedControl::New(dialog, 3);
  control.cToolTip = "Prima pagina";
  open();
  move_mouse(control.hWnd, 10, 10);
  HWND tip = nullptr;
  // The tip comes after a delay, so each poll looks the window up again; tip is null until one
  // exists.
  ASSERT_TRUE(pump_until([&] { return IsWindowVisible(tip = FindWindowA("tooltips_class32", nullptr)); }));
  EXPECT_EQ(window_text(tip), "Prima pagina");

  control.End();
  EXPECT_FALSE(IsWindow(tip));
  EXPECT_THAT(dialog.aControls, ElementsAre(&first, &second, &third));
}

TEST(SetGetBlock, ATypedVariableKeepsItsTypeAndItsRange) {
  int copies = 3;
  const SetGet block(copies);
  // Text that is no number leaves the int at 3, and a number too large for it stops at INT_MAX.
  block("molte");
  EXPECT_EQ(block(), Value(3));
  block(1e30);
  EXPECT_EQ(copies, INT_MAX);
}

}  // namespace
}  // namespace voltarix::test
