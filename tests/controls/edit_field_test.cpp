/*
 * Drives live edit fields with keystrokes and focus moves, then compares the text on the screen,
 * the bound variable and the key codes reported as changes. A test binds its variables to fields,
 * in most cases before it opens the dialog, and then types. Leaving a field or confirming the
 * dialog carries the text into the variable, so a check made earlier expects the old value.
 * Entering a field by Tab selects its text, so what is typed replaces it unless a key such as End
 * moves the caret first.
 */
#include "controls/edit_field.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "kit/button.h"
#include "kit/keys.h"
#include "runtime/text.h"
#include "tests/support/form_fixture.h"
#include "tests/support/pixels.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The fields stand in the order in which they are added, and Tab visits them in that order.
// Several tests also count on Tab going from the last control back to the first.
class EditField : public FormFixture {
 protected:
  /// A field under those made before, which reports its changes to `changes`.
  TGet& add(GetOptions options) {
    // Each control already in the dialog moves the next field down by 26: with two there, the
    // field starts at 60 and ends at 82, which leaves a gap of 4. A position or a change block
    // passed in `options` is overwritten.
    options.nTop = 8 + 26 * static_cast<int>(dialog.aControls.size());
    options.nLeft = 8;
    options.nHeight = 22;
    // A change reported without a key is recorded as 0, so it would also show up in the exact
    // lists that tests expect of `changes`.
    options.bChange = [this](std::optional<int> key, LPARAM, TGet&) { changes.push_back(key.value_or(0)); };
    return TGet::New(dialog, options);
  }

  /// A field for each of the values, under the picture of the same place, and a text field after them.
  std::vector<TGet*> add_numbers(std::vector<Value>& values, const std::vector<std::string>& pictures) {
    // The fields are bound to the elements of `values` themselves: tests assign to an element and
    // then refresh its field. The vector must therefore not grow while the fields are in use, and
    // `pictures` needs at least as many entries.
    std::vector<TGet*> fields;
    fields.reserve(values.size());
    for (std::size_t index = 0; index < values.size(); ++index) {
      fields.push_back(&add({.bSetGet = values[index], .cPicture = pictures[index]}));
    }
    // Gives the Tab out of the last number somewhere to go, so that this number too loses the
    // focus and is stored. The bound text is a member because the field outlives this call.
    add({.bSetGet = text_after_numbers});
    return fields;
  }

  // The fixed top of 240 lies below nine fields, the ninth of which ends at 8 + 26 * 8 + 22 = 238.
  // As the default button it also answers Enter pressed in a field.
  void add_ok_button() {
    TButton::New(dialog, {.nTop = 240, .cCaption = "&Ok", .lDefault = true, .bAction = [this] {
                            confirm_dialog(dialog);
                          }});
  }

  std::vector<int> changes;
  std::string text_after_numbers;
  // Declared last and so destroyed first, while `changes` and `text_after_numbers`, which its
  // fields refer to, still exist.
  TDialog dialog{{.cCaption = "Campi", .nHeight = 300}};
};

TEST_F(EditField, TypesThroughMasksAndStoresWhenTheFocusLeaves) {
  std::string plate = SPACE(7);
  Date date;
  std::string name = SPACE(4);
  bool paid = false;
  TGet& plate_field = add({.bSetGet = plate, .cPicture = "@! AAA-999"});
  TGet& date_field = add({.bSetGet = date});
  add({.bSetGet = name});
  add({.bSetGet = paid});
  open(dialog);

  // The "1" is refused where the mask wants a letter, and the caret passes the dash by itself
  // after the third letter. Backspace then blanks the "2" without closing the gap, which leaves
  // the caret at 5.
  type("a1bc12\b");
  EXPECT_EQ(plate_field.GetText(), "ABC-1  ");
  EXPECT_EQ(plate_field.GetPos(), 5);
  // Reported are the keys as the picture converts them, "A" for "a", and the refused "1" is
  // absent.
  EXPECT_THAT(changes, ElementsAre('A', 'B', 'C', '1', '2', VK_BACK));
  EXPECT_EQ(plate, SPACE(7));

  // The Tab stores the plate. The date has places for six digits, so the last "77" finds none and
  // 31/12/99 stays.
  type("\t31129977");
  EXPECT_EQ(plate, "ABC-1  ");
  EXPECT_EQ(date_field.GetText(), "31/12/99");
  // Four characters fit in `name`, so the fifth is dropped. The last Tab leaves the logical field
  // and brings the focus round to the plate.
  type("\tcaffè\tt\t");
  EXPECT_EQ(date, Date(1999, 12, 31));
  EXPECT_EQ(name, "caff");
  EXPECT_TRUE(paid);
  EXPECT_EQ(GetFocus(), plate_field.hWnd);
}

TEST_F(EditField, NumberHasItsSeparatorsOnlyWithoutTheFocus) {
  double amount = 1234.5;
  std::string other;
  TGet& field = add({.bSetGet = amount, .cPicture = "@E 999,999.99"});
  add({.bSetGet = other});
  open(dialog);

  // With the focus the thousands separator is gone, while the decimal comma of "@E" and both
  // decimals stay.
  EXPECT_EQ(field.GetText(), "1234,50");
  // The Insert key has a block set only as long as the number field has the focus; the check after
  // the Tab expects it to be free again.
  EXPECT_TRUE(SETKEY(VK_INSERT));
  // The point is taken as the decimal comma, and the comma typed after it is refused as a second
  // separator: "-9876,25" is what gets stored.
  type("-9876.2,5\t");
  EXPECT_EQ(amount, -9876.25);
  EXPECT_EQ(field.GetText(), "-9.876,25");
  EXPECT_EQ(field.cPicture, "@E 999,999.99");
  EXPECT_FALSE(SETKEY(VK_INSERT));
}

TEST_F(EditField, ANumberIsEditedWithItsSignAndShownDecorated) {
  std::vector<Value> values = {-5, 5, -5};
  const std::vector<std::string> pictures = {"@X 9999", "@C 9999", "@( 9999"};
  const std::vector<TGet*> fields = add_numbers(values, pictures);
  open(dialog);

  std::vector<std::string> focused;
  focused.reserve(fields.size());
  for (const TGet* field : fields) {
    focused.push_back(field->GetText());
    // Without End the "0" would replace the selected number instead of being added to it. Here
    // "-5" becomes "-50", which the first picture then shows as "50 DB".
    press(VK_END);
    type("0\t");
  }
  EXPECT_THAT(focused, ElementsAre("-5", "5", "-5"));
  EXPECT_THAT(values, ElementsAre(Value(-50), Value(50), Value(-50)));
  std::vector<std::string> unfocused;
  unfocused.reserve(fields.size());
  for (const TGet* field : fields) unfocused.push_back(field->GetText());
  EXPECT_THAT(unfocused, ElementsAre("50 DB", "50 CR", "( 50)"));
}

TEST_F(EditField, ANumberUnderAMaskWithLiteralsStoresTheDigitsOnTheScreen) {
  std::vector<Value> values = {123456, 123456, 1231, 5, -12345, 1234.5, 5, 1231};
  const std::vector<std::string> pictures = {"999-999", "@R 999-999", "99/99", "99-99",
                                             "999-999", "999-999.99", "**9",   "99/99"};
  const std::vector<TGet*> fields = add_numbers(values, pictures);
  open(dialog);

  // Each is edited but the last, which is passed through.
  std::vector<std::string> focused;
  for (std::size_t index = 0; index + 1 < fields.size(); ++index) {
    focused.push_back(fields[index]->GetText());
    press(VK_END);
    type("\b7\t");
  }
  // The loop ends with the focus in the last field. Leaving it without a keystroke must keep 1231,
  // although its picture puts a slash between the digits.
  type("\t");
  EXPECT_THAT(focused, ElementsAre("123456", "123456", "1231", "5", "-12345", "1234.50", "5"));
  // What counts is the text edited, not the decorated one: "1234.50" loses its last digit and gets
  // a 7, which stores 1234.57.
  EXPECT_THAT(values, ElementsAre(Value(123457), Value(123457), Value(1237), Value(7), Value(-12347),
                                  Value(1234.57), Value(7), Value(1231)));
  EXPECT_EQ(fields[0]->GetText(), "123-457");
  EXPECT_EQ(fields[2]->GetText(), "12/37");
  EXPECT_EQ(fields[6]->GetText(), "**7");
}

// The asterisks are no digits: a key that would change some of them changes nothing, and only typing over all
// of them stores a number.
TEST_F(EditField, ANumberThatNoLongerFitsShowsAsterisksAndIsReplacedOnlyWhole) {
  std::vector<Value> values = {1234.5, 1234.5};
  const std::vector<std::string> pictures = {"9,999.99", "@E 9,999.99"};
  const std::vector<TGet*> fields = add_numbers(values, pictures);
  add_ok_button();
  open(dialog);

  // The variables change behind the open fields, and a field shows the new value only after its
  // `Refresh`.
  for (Value& value : values) value = 99999;
  for (TGet* field : fields) field->Refresh();
  std::vector<std::string> focused;
  for (const TGet* field : fields) {
    focused.push_back(field->GetText());
    press(VK_END);
    type("\b7");
    press(VK_LEFT);
    press(VK_DELETE);
    type("\t");
  }
  // 99999 needs five places before the decimals and the pictures have four. With the focus the
  // comma's place is gone, which gives four asterisks; without it that place is filled too, which
  // gives five.
  EXPECT_THAT(focused, ElementsAre("****.**", "****,**"));
  EXPECT_THAT(values, ElementsAre(Value(99999), Value(99999)));
  EXPECT_EQ(fields[0]->GetText(), "*****.**");
  EXPECT_EQ(fields[1]->GetText(), "*****,**");

  // Goes back from the text field to the second number, whose asterisks are then selected as a
  // whole, so that "12,5" replaces them.
  press(VK_TAB, {VK_SHIFT});
  type("12,5\t");
  EXPECT_THAT(values, ElementsAre(Value(99999), Value(12.5)));
  EXPECT_EQ(fields[1]->GetText(), "12,50");
  // The first number is still too large, so confirming fails on it, shows its message and puts the
  // focus there.
  EXPECT_FALSE(confirm(dialog));
  EXPECT_THAT(boxes.texts(), ElementsAre("Numero troppo grande."));
  EXPECT_EQ(GetFocus(), fields[0]->hWnd);
}

TEST_F(EditField, ANumberTooLargeFromTheStartShowsAsterisksUntilItIsReplaced) {
  double amount = 1000000.50;
  std::string other;
  TGet& field = add({.bSetGet = amount, .cPicture = "@E 999,999.99"});
  add({.bSetGet = other});
  add_ok_button();
  open(dialog);
  std::vector<std::string> red_fields;
  // Runs while the message box is up, the moment at which the field is expected to be red. More
  // than half of its pixels must have the color, so a stray pixel or a border does not count.
  boxes.while_shown = [&](const ShownMessage&) {
    const Capture look = capture(field.hWnd);
    if (look.count(kInvalidFieldColor) > look.width * look.height / 2) red_fields.push_back(field.GetText());
  };

  EXPECT_EQ(field.GetText(), "******,**");
  press(VK_TAB);
  EXPECT_EQ(field.GetText(), "*******,**");
  save_screenshot(dialog.hWnd, "number_too_large");
  press(VK_TAB, {VK_SHIFT});
  EXPECT_FALSE(confirm(dialog));
  EXPECT_THAT(boxes.texts(), ElementsAre("Numero troppo grande."));
  EXPECT_THAT(red_fields, ElementsAre("*******,**"));
  EXPECT_EQ(amount, 1000000.50);

  // Confirming was refused and left the amount alone. Typing now replaces all the asterisks, and
  // the next confirmation stores 1000.5 without a Tab.
  type("1000,5");
  EXPECT_TRUE(confirm(dialog));
  EXPECT_EQ(amount, 1000.5);
}

TEST_F(EditField, ANumberTakesOneSeparatorOfEitherKind) {
  std::vector<Value> values = {12.5, 12.5, 1234};
  const TGet& point = add({.bSetGet = values[0], .cPicture = "9999.99"});
  const TGet& comma = add({.bSetGet = values[1], .cPicture = "@E 9999.99"});
  TGet& whole = add({.bSetGet = values[2], .cPicture = "99999.99"});
  std::string other;
  add({.bSetGet = other});
  open(dialog);

  press(VK_END);
  // "12.50" already has a separator and both of its decimals, so neither key changes it. Three
  // Backspaces then leave "12", after which the comma is accepted and stands as the picture's
  // point: 12.25.
  type(".5");
  EXPECT_EQ(point.GetText(), "12.50");
  type("\b\b\b,25\t");
  EXPECT_EQ(comma.GetText(), "12,50");
  press(VK_END);
  type("\b9.\t");
  // Puts the caret inside the whole part, where a point is still refused because the text
  // "1234.00" has one further on.
  whole.SetPos(2);
  type(".");
  EXPECT_EQ(whole.GetText(), "1234.00");
  type("\t");
  EXPECT_THAT(values, ElementsAre(Value(12.25), Value(12.59), Value(1234)));
}

TEST_F(EditField, AScrollingTextEditsItsWholeValue) {
  std::vector<Value> values = {"abcdefghij", "abcdefghij", "abc-def", "klmnopqrst"};
  const std::vector<std::string> pictures = {"@S5", "@!S5", "@S4 XXX-XXX", "@S5"};
  std::vector<TGet*> fields;
  fields.reserve(values.size());
  for (std::size_t index = 0; index < values.size(); ++index) {
    // Narrower than the value, which the control scrolls.
    fields.push_back(&add({.nWidth = 40, .bSetGet = values[index], .cPicture = pictures[index]}));
  }
  std::string other;
  add({.bSetGet = other});
  open(dialog);

  EXPECT_EQ(fields[0]->GetText(), "abcdefghij");
  press(VK_END);
  type("\bx\t");
  // Delete makes the text "BCDEFGHIJ", and the "y" goes in after the "B" as a capital. The text
  // then has its ten characters again, so the "k" typed at the end is refused.
  for (const int key : {VK_HOME, VK_DELETE, VK_RIGHT}) press(key);
  type("y");
  press(VK_END);
  type("k\t");
  press(VK_END);
  type("\bz\t\t");
  EXPECT_THAT(values,
              ElementsAre(Value("abcdefghix"), Value("BYCDEFGHIJ"), Value("abc-dez"), Value("klmnopqrst")));
  std::vector<std::string> unfocused;
  unfocused.reserve(fields.size());
  for (const TGet* field : fields) unfocused.push_back(field->GetText());
  // Only the view is cut to the width after "S"; the values checked before this are whole. In the
  // masked text the dash counts as one of the four characters.
  EXPECT_THAT(unfocused, ElementsAre("abcde", "BYCDE", "abc-", "klmno"));
}

TEST_F(EditField, AScrollingTextOnAResourceFieldThatDoesNotScrollTakesWhatIsTyped) {
  std::string id = "abcdefghijklmnopqrstuvwxyz";
  // The user id's control has no automatic scrolling, and is narrower than the value.
  TDialog login({.cResName = "UTENTE"});
  TGet& field = TGet::ReDefine(login, {.nId = 101, .bSetGet = id, .cPicture = "@S5"});
  open(login);
  HWND confirm_button = GetDlgItem(login.hWnd, 201);

  ASSERT_EQ(GetFocus(), field.hWnd);
  press(VK_END);
  // A Windows edit control without automatic scrolling takes only what fits in its rectangle, so
  // this typing at the end of 26 letters would be lost in the resource's own control.
  type("\bx");
  EXPECT_EQ(field.GetText(), "abcdefghijklmnopqrstuvwxyx");
  press(VK_HOME);
  press(VK_DELETE);
  type("Q");
  save_screenshot(login.hWnd, "scrolling_resource_field");
  press(VK_TAB);
  EXPECT_EQ(id, "Qbcdefghijklmnopqrstuvwxyx");
  EXPECT_EQ(field.GetText(), "Qbcde");
  EXPECT_EQ(GetFocus(), confirm_button);
  // Still in its place among the dialog's controls, in the dialog's font.
  EXPECT_EQ(GetWindow(field.hWnd, GW_HWNDNEXT), confirm_button);
  EXPECT_EQ(GetDlgCtrlID(field.hWnd), 101);
  EXPECT_EQ(field.SendMsg(WM_GETFONT), SendMessageA(confirm_button, WM_GETFONT, 0, 0));

  // Bound while the dialog is open, and while its control has the focus, which the new control keeps.
  TDialog open_login({.cResName = "UTENTE"});
  open(open_login);
  ::SetFocus(GetDlgItem(open_login.hWnd, 101));
  std::string other_id = "abcdefghijklmnopqrstuvwxyz";
  TGet& bound = TGet::ReDefine(open_login, {.nId = 101, .bSetGet = other_id, .cPicture = "@S5"});
  // Lets waiting messages be handled first, so that the focus is checked after any move still
  // pending.
  SYSREFRESH();
  EXPECT_EQ(GetFocus(), bound.hWnd);
  press(VK_END);
  type("\bx\t");
  EXPECT_EQ(other_id, "abcdefghijklmnopqrstuvwxyx");
}

TEST_F(EditField, ALogicalTakesItsLetterBetweenTheLiteralsOfItsPicture) {
  std::vector<Value> values = {false, true, true, false, false};
  // With the focus "@S" shows the whole picture, whose letter is then typed.
  const std::vector<std::string> pictures = {"[L]", "[Y]", "@R [L]", "Y", "@S1 [L]"};
  std::vector<TGet*> fields;
  for (std::size_t index = 0; index < values.size(); ++index) {
    fields.push_back(&add({.bSetGet = values[index], .cPicture = pictures[index]}));
  }
  std::string other;
  add({.bSetGet = other});
  open(dialog);

  // A "y" where T or F belongs is refused; Backspace empties the letter's place, and the literals stay.
  const std::vector<std::string> keys = {"yt", "n", "\bf", "y", "t"};
  std::vector<std::string> typed;
  for (std::size_t index = 0; index < fields.size(); ++index) {
    // Entering a field selects its whole text; a Backspace wants the caret after the letter.
    if (keys[index].starts_with('\b')) press(VK_END);
    type(keys[index]);
    typed.push_back(fields[index]->GetText());
    press(VK_TAB);
  }
  EXPECT_THAT(typed, ElementsAre("[T]", "[N]", "[F]", "Y", "[T]"));
  EXPECT_THAT(values, ElementsAre(Value(true), Value(false), Value(false), Value(true), Value(true)));
  std::vector<std::string> unfocused;
  unfocused.reserve(fields.size());
  for (const TGet* field : fields) unfocused.push_back(field->GetText());
  // The last picture shows one character without the focus, which is the opening bracket; its
  // letter was still typed and stored.
  EXPECT_THAT(unfocused, ElementsAre("[T]", "[N]", "[F]", "Y", "["));
  save_screenshot(dialog.hWnd, "logical_fields");
}

TEST_F(EditField, ADialogDestroyedAroundANumberFieldFreesTheInsertKey) {
  int copies = 1;
  {
    // The inner scope destroys the dialog while its number field has the focus, so no Tab ever
    // takes the field through its usual exit. The Insert key must be given back all the same.
    TDialog other;
    TGet::New(other, {.bSetGet = copies});
    open(other);
    ASSERT_TRUE(SETKEY(VK_INSERT));
  }
  EXPECT_FALSE(SETKEY(VK_INSERT));
}

TEST_F(EditField, PassingThroughChangesNoValue) {
  // Several of these show less than they hold: 1234.567 has a third decimal, "lower case" is shown
  // in capitals and cut, and 123456 does not fit "999". Storing the shown text on the way out
  // would damage them.
  const std::vector<Value> originals = {Date(1975, 3, 15), 1234.567, "lower case", true, 123456,
                                        Memo{"a\r\nb"}};
  const std::vector<std::string> pictures = {"99/99/9999", "@E 9,999.99", "@! XXX", "Y", "999", ""};
  std::vector<Value> values = originals;
  for (std::size_t index = 0; index < values.size(); ++index) {
    add({.bSetGet = values[index], .cPicture = pictures[index]});
  }
  open(dialog);

  // Twelve Tabs for six fields take the focus round twice, so that a value read back and shown
  // again is also left a second time.
  type(std::string(2 * values.size(), '\t'));
  EXPECT_EQ(values, originals);
}

TEST_F(EditField, LosingTheFocusInTheMiddleOfARefreshChangesNoValue) {
  Date birth(2020, 1, 5);
  bool in_use = true;
  TGet& field = add({.bSetGet = birth, .bWhen = [&] { return in_use; }});
  add_ok_button();
  open(dialog);

  // The screen still has 05/01/20 when the refresh disables the field and takes its focus away. If
  // that loss stored the text, it would overwrite the newly assigned 1975 date.
  birth = Date(1975, 3, 15);
  in_use = false;
  field.Refresh();
  SYSREFRESH();
  EXPECT_FALSE(field.IsEnabled());
  EXPECT_EQ(birth, Date(1975, 3, 15));
}

TEST_F(EditField, RetypingWhatIsShownStoresItButADateKeepsItsCentury) {
  std::vector<Value> values = {1.234, "roma", 12, Date(1975, 3, 15)};
  add({.bSetGet = values[0], .cPicture = "@E 9.99"});
  add({.bSetGet = values[1], .cPicture = "@!"});
  add({.bSetGet = values[2], .cPicture = "99"});
  add({.bSetGet = values[3]});
  open(dialog);
  // Too large to be shown: the field shows asterisks once it has the focus, and takes what is typed over
  // them.
  values[2] = 500;

  // The keys repeat what is on the screen, yet 1.234 becomes 1.23 and "roma" becomes "ROMA". The
  // date shows only two digits of its year, and the 1975 that was there must remain.
  type("1,23\troma\t12\t150375\t");
  EXPECT_THAT(values, ElementsAre(Value(1.23), Value("ROMA"), Value(12), Value(Date(1975, 3, 15))));
}

TEST_F(EditField, ANumberSurvivesBeingReadBackTwice) {
  double amount = 0;
  TGet& field = add({.bSetGet = amount, .cPicture = "@E 999,999.99"});
  open(dialog);

  type("1234,5");
  // Called directly, this stores and decorates the number although the control keeps the focus.
  // The second call then reads "1.234,50", where the point separates thousands and must not be
  // taken for a decimal one.
  field.LostFocus(nullptr);
  ASSERT_EQ(field.GetText(), "1.234,50");
  field.LostFocus(nullptr);
  EXPECT_EQ(amount, 1234.5);

  // The field has kept the focus, and the user goes on.
  press(VK_END);
  type("\b1");
  ASSERT_TRUE(confirm(dialog));
  EXPECT_EQ(amount, 1234.51);
}

TEST_F(EditField, EditsAMemoAndTakesNilForAText) {
  Value memo = Memo{"ab"};
  Value nil;
  add({.bSetGet = memo});
  add({.bSetGet = nil});
  open(dialog);

  press(VK_END);
  type("cè\tlost\t");
  // The type needs its own check, as a memo also compares equal to a plain text with the same
  // characters.
  EXPECT_TRUE(memo.is_memo());
  EXPECT_EQ(memo, Value("abcè"));
  EXPECT_EQ(nil, Value(""));
}

TEST_F(EditField, OnlyAFreeTextTakesTheClipboard) {
  std::string source = "12";
  std::string free_text = SPACE(6);
  std::vector<Value> refusing = {7, Date(2020, 1, 5), "34-56", "fixed"};
  const std::vector<Value> originals = refusing;
  add({.bSetGet = source, .lReadOnly = true});
  add({.bSetGet = free_text});
  add({.bSetGet = refusing[0]});
  add({.bSetGet = refusing[1]});
  add({.bSetGet = refusing[2], .cPicture = "99-99"});
  add({.bSetGet = refusing[3]}).lReadOnly = true;
  open(dialog);

  press('C', {VK_CONTROL});
  press('A', {VK_CONTROL});
  EXPECT_THAT(changes, IsEmpty());
  // The bound is inclusive: the round for the free text comes first, then one for each refusing
  // value. The Tab at the top leads into the field being tried.
  for (std::size_t field = 0; field <= refusing.size(); ++field) {
    press(VK_TAB);
    press('V', {VK_CONTROL});
    press(VK_INSERT, {VK_SHIFT});
    press('X', {VK_CONTROL});
    SendMessageA(GetFocus(), WM_CLEAR, 0, 0);
  }
  press(VK_TAB);
  // The first paste replaces the selected blanks and the second adds to it. Nothing is selected
  // after that, so the cut and the clear remove nothing, and the text is stored with its six
  // characters.
  EXPECT_EQ(free_text, "1212  ");
  EXPECT_EQ(refusing, originals);
  // A refused paste or cut is still reported, as the keys were typed.
  constexpr int kPasteCharacter = 22;
  constexpr int kCutCharacter = 24;
  // Ctrl with a letter types the character numbered by its place in the alphabet: 22 for V, 24 for
  // X. Shift+Insert types no such character, so each field counts once.
  EXPECT_EQ(std::ranges::count(changes, kPasteCharacter), 1 + std::ssize(refusing));
  EXPECT_EQ(std::ranges::count(changes, kCutCharacter), 1 + std::ssize(refusing));
}

TEST_F(EditField, InsertedLiteralsStayOnScreenAndOutOfTheText) {
  std::string code = "123456";
  std::string name = SPACE(4);
  TGet& field = add({.bSetGet = code, .cPicture = "@R 999-999"});
  add({.bSetGet = name});
  open(dialog);

  EXPECT_EQ(field.GetText(), "123-456");
  type("654321\t");
  EXPECT_EQ(code, "654321");
  EXPECT_EQ(field.GetText(), "654-321");

  // Comes back round to the code with "654-321" selected. Backspace from behind the dash blanks
  // the 4, and Delete blanks the 2 and the 1. The paste is refused, and the "9" overwrites the 6.
  press(VK_TAB);
  press('C', {VK_CONTROL});
  field.SetPos(4);
  type("\b");
  field.SetSel(5, 7);
  press(VK_DELETE);
  press(VK_HOME);
  press('V', {VK_CONTROL});
  type("9");
  EXPECT_EQ(field.GetText(), "95 -3  ");
  press(VK_TAB);
  EXPECT_EQ(code, "95 3  ");
}

TEST_F(EditField, TheCommasOfAnInsertingPictureTakeNoPlaceWhileTyping) {
  std::string code = "123456";
  std::string name = SPACE(4);
  TGet& field = add({.bSetGet = code, .cPicture = "@R 999,999"});
  add({.bSetGet = name});
  open(dialog);

  // Without its comma the picture has no literal, so the field inserts, up to the length of the code.
  EXPECT_EQ(field.GetText(), "123456");
  field.SetPos(3);
  // The text already has its six characters, so the inserted "9" is refused. Overwriting would
  // have given "123956".
  type("9");
  press(VK_TAB);
  EXPECT_EQ(code, "123456");
  EXPECT_EQ(field.GetText(), "123,456");
}

TEST_F(EditField, DeleteKeepsTheLiteralsOfAMask) {
  std::string code = "12-34";
  std::string name = "abc";
  TGet& masked = add({.bSetGet = code, .cPicture = "99-99"});
  add({.bSetGet = name});
  open(dialog);

  masked.SetPos(1);
  press(VK_DELETE);
  EXPECT_EQ(masked.GetText(), "12-34");
  masked.SetSel(1, 4);
  press(VK_DELETE);
  masked.SetPos(2);
  // Moves the caret from in front of the dash to the place behind it.
  masked.SkipTemplates(false);
  EXPECT_EQ(masked.GetPos(), 3);
  for (const int key : {VK_TAB, VK_HOME, VK_DELETE, VK_TAB}) press(key);
  EXPECT_EQ(code, "1 - 4");
  EXPECT_EQ(name, "bc ");
  // The first Delete is reported too, although it left the text as it was. The third one, in the
  // free text, closes the gap and the value is filled up to its three characters.
  EXPECT_THAT(changes, ElementsAre(VK_DELETE, VK_DELETE, VK_DELETE));
}

// As Delete does: blanking what is selected is a change, even where the caret then stands at the start.
TEST_F(EditField, BackspaceOverASelectionAtTheStartOfAMaskIsAChange) {
  std::string plate = "ABC-123";
  Date date(2020, 5, 1);
  TGet& plate_field = add({.bSetGet = plate, .cPicture = "@! AAA-999"});
  TGet& date_field = add({.bSetGet = date});
  add({.bSetGet = text_after_numbers});
  open(dialog);

  // Entering a field selects its whole text; a second Backspace at the start has nothing to blank.
  type("\b\b\t\b\b\t");
  EXPECT_EQ(plate_field.GetText(), "   -   ");
  EXPECT_EQ(date_field.GetText(), "  /  /  ");
  EXPECT_THAT(changes, ElementsAre(VK_BACK, VK_BACK));
  // Without "@R" the dash belongs to the value and is stored with the blanks.
  EXPECT_EQ(plate, "   -   ");
  EXPECT_EQ(date, Date());
}

TEST_F(EditField, AReadOnlyFieldIsEmptiedOnlyWhenDeletable) {
  std::string fixed = "Roma";
  Value town = "Pisa";
  Value date = Date(2020, 1, 5);
  add({.bSetGet = fixed, .lReadOnly = true});
  TGet& town_field = add({.bSetGet = town, .lReadOnly = true});
  town_field.lDelete = true;
  town_field.cCode = "PI";
  add({.bSetGet = date, .lReadOnly = true}).lDelete = true;
  open(dialog);

  press(VK_DELETE);
  type("x\b\tx");
  EXPECT_THAT(changes, IsEmpty());
  type("\b");
  EXPECT_EQ(town_field.GetText(), "");
  press(VK_TAB);
  press(VK_DELETE);
  press(VK_TAB);
  EXPECT_EQ(fixed, "Roma");
  // Emptying keeps the length of the text, four blanks for "Pisa", and clears the field's code
  // with it.
  EXPECT_EQ(town, Value("    "));
  EXPECT_EQ(town_field.cCode, Value(""));
  EXPECT_EQ(date, Value(Date()));
  // The first of these comes from the Backspace in the town field: emptying a read-only field is
  // reported as Delete whichever of the two keys did it.
  EXPECT_THAT(changes, ElementsAre(VK_DELETE, VK_DELETE));
}

TEST_F(EditField, APasswordShowsBulletsOnAPlainResourceField) {
  std::string password = SPACE(8);
  TDialog login({.cResName = "UTENTE2"});
  TGet& field = TGet::ReDefine(login, {.nId = 102, .bSetGet = password, .lPassword = true});
  open(login);

  // The picture is taken after the Tab, so that neither caret nor selection is in it.
  const auto look_of = [&](const char* text) {
    field.SetFocus();
    type(text);
    press(VK_TAB);
    return capture(field.hWnd);
  };
  const Capture three_letters = look_of("iii");
  EXPECT_FALSE(look_of("ii") == three_letters);
  // "i" and "W" differ in width, so equal pictures mean that the letters themselves are not drawn,
  // while "ii" shows that their number does count.
  EXPECT_TRUE(look_of("WWW") == three_letters);
  EXPECT_EQ(password, "WWW     ");
  // The bullet is 149 in the Windows code page 1252 and U+2022 in Unicode; which one comes back
  // depends on the kind of control.
  EXPECT_THAT(field.SendMsg(EM_GETPASSWORDCHAR), testing::AnyOf(149, L'\u2022'));
  save_screenshot(login.hWnd, "password_field");
}

TEST_F(EditField, EnterPressesTheDefaultButtonUnlessTheFieldObjects) {
  std::string name = SPACE(5);
  add({.bSetGet = name, .bValid = [&] { return !is_blank(name); }});
  add_ok_button();
  open(dialog);

  // The name is still blank, so its block refuses and the dialog stays. For "Ada" the block reads
  // the variable, which must have been stored before it is asked.
  press(VK_RETURN);
  ASSERT_NE(dialog.hWnd, nullptr);
  type("Ada\r");
  EXPECT_EQ(dialog.hWnd, nullptr);
  EXPECT_EQ(dialog.nResult, kDialogOk);
  EXPECT_EQ(name, "Ada  ");
}

TEST_F(EditField, MistakesStayAsTypedAndKeepTheDialogOpen) {
  Date date(2020, 1, 5);
  double number = 0;
  TGet& date_field = add({.bSetGet = date});
  TGet& number_field = add({.bSetGet = number, .cPicture = "99.9"});
  add_ok_button();
  open(dialog);
  std::vector<std::string> red_fields;
  boxes.while_shown = [&](const ShownMessage&) {
    for (const TGet* field : {&date_field, &number_field}) {
      const Capture look = capture(field->hWnd);
      if (look.count(kInvalidFieldColor) > look.width * look.height / 2)
        red_fields.push_back(field->GetText());
    }
  };

  // Both fields are wrong when Enter confirms, but only the first is reported, with "31/02/20"
  // left as typed and an empty date stored. After the red of the message has gone, 29/02/20 is
  // valid, as 2020 is a leap year.
  type("310220\t123\r");
  EXPECT_EQ(GetFocus(), date_field.hWnd);
  EXPECT_TRUE(date.empty());
  EXPECT_EQ(capture(date_field.hWnd).count(kInvalidFieldColor), 0);
  type("290220");
  // Alt+O presses the button by the letter marked in its caption, and confirming now stops at the
  // number: "123" has one digit too many for "99.9".
  press('O', {VK_MENU});
  EXPECT_EQ(GetFocus(), number_field.hWnd);
  type("12\r");

  EXPECT_THAT(boxes.texts(), ElementsAre("Data non valida.", "Numero troppo grande."));
  EXPECT_THAT(red_fields, ElementsAre("31/02/20", "123"));
  EXPECT_EQ(dialog.hWnd, nullptr);
  EXPECT_EQ(date, Date(2020, 2, 29));
  EXPECT_EQ(number, 12);
}

TEST_F(EditField, ABackgroundBlockIsAskedAtEachPainting) {
  std::string name = SPACE(5);
  COLORREF color = RGB(255, 255, 0);
  TGet& field = add({.bSetGet = name, .nClrBack = [&] { return color; }});
  open(dialog);

  EXPECT_EQ(capture(field.hWnd).at(100, 10), color);
  color = RGB(0, 255, 255);
  // Assigning to `color` tells the control nothing; the invalidation asks for the painting that
  // calls the block again.
  InvalidateRect(field.hWnd, nullptr, TRUE);
  EXPECT_EQ(capture(field.hWnd).at(100, 10), color);
}

TEST_F(EditField, KeyBlocksSeeEachKeyOnceAndMayDestroyTheDialog) {
  std::string name = SPACE(5);
  std::optional<TDialog> other(std::in_place);
  TGet& field = TGet::New(*other, {.bSetGet = name});
  std::vector<int> keys;
  field.bKeyChar = [&](int key, LPARAM) { keys.push_back(key); };
  field.bKeyDown = [&](int key, LPARAM) {
    keys.push_back(key);
    // The reset is the last step of the block, since it destroys the dialog together with the
    // field whose block is running.
    if (key == VK_RETURN) other.reset();
  };
  open(*other);

  type("a\r");
  // Key down gives the key's code, "A", and the character block gives "a". Enter appears once
  // because the dialog is gone before its character could be reported.
  EXPECT_THAT(keys, ElementsAre('A', 'a', VK_RETURN));
}

TEST_F(EditField, OnAnOpenWindowTakesNoMoreThanItsLength) {
  Date date;
  std::string name = SPACE(3);
  open(dialog);
  TGet& field = add({.bSetGet = date});
  add({.bSetGet = name});

  click_on(field);
  // Six digits fill the date, so the "99" is refused along with the letters and the last digit.
  type("31122099xy7");
  EXPECT_EQ(field.GetText(), "31/12/20");
  EXPECT_FALSE(field.BadDate());
  press(VK_TAB);
  EXPECT_EQ(date, Date(2020, 12, 31));
}

TEST_F(EditField, OnAnOpenWindowShowsItsValueWithTheFocus) {
  std::string name = "Ada  ";
  open(dialog);
  TGet& field = add({.bSetGet = name});

  field.Assign();
  EXPECT_EQ(name, "Ada  ");
  click_on(field);
  EXPECT_EQ(field.GetText(), "Ada");
}

}  // namespace
}  // namespace voltarix::test
