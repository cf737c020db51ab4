/*
 * Tests the clause that decides whether a dialog may close. Confirming stores and tests the
 * controls in order, stops at the first bad one, shows a message and moves the focus there;
 * cancelling skips those tests but may ask about changes. Each control's own rule sits in its
 * Cargo. The tests press a button or Esc, let messages run, and then see whether the window is
 * gone.
 */
#include "library/core/validation.h"

#include <gmock/gmock.h>

#include "controls/combo_box.h"
#include "controls/edit_field.h"
#include "kit/folder.h"
#include "kit/message_loop.h"
#include "kit/say.h"
#include "runtime/error.h"
#include "tests/support/input.h"
#include "tests/support/message_boxes.h"
#include "tests/support/pixels.h"

namespace voltarix::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A modeless dialog with three fields, so that the tests can close it step by step.
class Validation : public ::testing::Test {
 protected:
  void open(bool ask_on_cancel = false) {
    // Modeless, so that Activate returns and the test itself can go on to press the buttons.
    dialog.Activate({.bValid = valid_clause(dialog, ask_on_cancel), .lModal = false});
  }
  // Takes a plain function, so that confirming, cancelling and pressing Esc go through the same
  // steps. The messages must be served before hWnd tells whether the dialog closed.
  bool closes_by(void (*button)(TDialog&)) {
    button(dialog);
    SYSREFRESH();
    return dialog.hWnd == nullptr;
  }
  static void escape(TDialog& /*dialog*/) { press_key(VK_ESCAPE); }
  static void type_into(TGet& field, const std::string& text) {
    field.SetFocus();
    type_text(text);
    SYSREFRESH();
  }

  // The fields below are bound to these variables and created in the dialog, so the variables and
  // the dialog must be declared before them.
  std::string name = "          ";
  Date day;
  int amount = 5;
  MessageBoxAnswerer boxes;
  TDialog dialog{{.nHeight = 320}};
  TGet& name_field = TGet::New(dialog, {.nHeight = 22, .bSetGet = name});
  TGet& day_field = TGet::New(dialog, {.nTop = 30, .nHeight = 22, .bSetGet = day});
  TGet& amount_field = TGet::New(dialog, {.nTop = 60, .nHeight = 22, .bSetGet = amount, .cPicture = "99"});
};

TEST_F(Validation, ReportsTheFirstBadControlAndTestsItsValueBeforeItsRule) {
  name_field.Cargo = [&](TControl&) { return name.starts_with("Rossi"); };
  day_field.Cargo = amount_field.Cargo = [](TControl&) { return false; };
  // Too large for the picture "99". The field's rule fails as well, yet the message is about the
  // number, which shows that the value is tested first.
  amount = 100;
  open();
  // 31 February: complete, but no date.
  type_into(day_field, "310224");
  EXPECT_FALSE(closes_by(confirm_dialog));
  EXPECT_EQ(GetFocus(), name_field.hWnd);

  // The field that has the focus is read before it is tested.
  type_into(name_field, "Rossi");
  EXPECT_FALSE(closes_by(confirm_dialog));
  EXPECT_EQ(GetFocus(), day_field.hWnd);

  // A field whose bWhen block says no is skipped, so the third attempt passes over the bad date
  // and stops at the amount.
  day_field.bWhen = [] { return false; };
  EXPECT_FALSE(closes_by(confirm_dialog));
  EXPECT_THAT(boxes.texts(), ElementsAre("Campo non valido.", "Data non valida.", "Numero troppo grande."));
}

// Late focus events of the display can leave the desktop in the foreground once a message box has gone.
TEST_F(Validation, WhatIsTypedArrivesAlsoWhenTheDesktopTookTheForeground) {
  name_field.Cargo = [&](TControl&) { return name.starts_with("Rossi"); };
  open();
  SetForegroundWindow(GetDesktopWindow());
  SYSREFRESH();
  type_into(name_field, "Rossi");
  EXPECT_TRUE(closes_by(confirm_dialog));
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_F(Validation, StoresWhatAComboBoxShowsAlsoWhenItsWhenBlockSkipsIt) {
  std::string town = "Pisa";
  TComboBox& combo = TComboBox::New(dialog, {.nTop = 90,
                                             .nHeight = 80,
                                             .nStyle = CBS_DROPDOWN,
                                             .bSetGet = town,
                                             .aItems = {"Pisa", "Roma"},
                                             .bWhen = [] { return false; }});
  // Would refuse any value if it were called; the false bWhen keeps it from being tested, while
  // the text shown is still stored in town.
  combo.Cargo = [](TControl&) { return false; };
  open();
  SetWindowTextA(combo.hWnd, "Lucca");
  EXPECT_TRUE(closes_by(confirm_dialog));
  EXPECT_EQ(town, "Lucca");
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_F(Validation, PassesAnEmptyDateAndNeverTestsALabel) {
  TSay::New(dialog, {.nTop = 90}).Cargo = [](TControl&) { return false; };
  open();
  EXPECT_TRUE(closes_by(confirm_dialog));
  EXPECT_EQ(dialog.nResult, kDialogOk);
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_F(Validation, TheFieldIsRedOnlyUnderItsMessageAndEscThenCancels) {
  amount_field.Cargo = [](TControl&) { return false; };
  open();
  // Runs inside the first validation, while its message is still up. The nested call must refuse
  // without a message of its own.
  boxes.while_shown = [&](const ShownMessage&) {
    EXPECT_EQ(capture(amount_field.hWnd).at(20, 10), kInvalidFieldColor);
    EXPECT_FALSE(__VALID(dialog, false)) << "A second call must not close the dialog under the first.";
  };
  EXPECT_FALSE(closes_by(confirm_dialog));
  EXPECT_EQ(capture(amount_field.hWnd).at(20, 10), GetSysColor(COLOR_WINDOW));

  // The dialog was opened without ask_on_cancel, so even a marked change is dropped without a
  // question: the count stays at 1.
  dialog.lModify = true;
  EXPECT_TRUE(closes_by(escape));
  EXPECT_EQ(dialog.nResult, kDialogCancel);
  EXPECT_EQ(boxes.count(), 1U);
}

TEST_F(Validation, ABreakInARuleDoesNotLockLaterCloses) {
  // The exception leaves the validation midway. If the mark that one is running stayed set, the
  // later close would be refused as a nested call.
  name_field.Cargo = [](TControl&) -> bool { throw Break{}; };
  open();
  EXPECT_THROW(closes_by(confirm_dialog), Break);
  EXPECT_TRUE(closes_by(cancel_dialog));
}

TEST_F(Validation, AsksBeforeDiscardingAChangeOnAnyPage) {
  TFolder& folder = TFolder::New(dialog, {.nTop = 90, .aPrompts = {"Uno", "Due"}});
  open(true);
  // Only the second page is marked here, so the question depends on the pages inside the folder
  // being looked at too.
  folder.aDialogs[1]->lModify = true;
  amount_field.SetFocus();

  boxes.answer_next_with(IDNO);
  EXPECT_FALSE(closes_by(cancel_dialog));
  // Answering no leaves the focus where the user was.
  EXPECT_EQ(GetFocus(), amount_field.hWnd);
  ASSERT_THAT(boxes.texts(), ElementsAre("Annullo le modifiche?"));
  EXPECT_EQ(boxes.shown()[0].style, UINT{MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2});

  boxes.answer_next_with(IDYES);
  EXPECT_TRUE(closes_by(escape));

  // The pages and the dialog hold separate marks. With both cleared, the clause agrees without
  // asking, and the count stays at 2.
  RESETMODIFY(folder);
  dialog.lModify = false;
  EXPECT_TRUE(__VALID(dialog, true));
  EXPECT_EQ(boxes.count(), 2U);
}

}  // namespace
}  // namespace voltarix::test
