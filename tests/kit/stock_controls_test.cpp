// The folder, the list box, the multi-line edit field and the radio group.

#include <gmock/gmock.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>
#include <vector>

#include "controls/combo_box.h"
#include "controls/edit_field.h"
#include "kit/button.h"
#include "kit/folder.h"
#include "kit/list_box.h"
#include "kit/multi_line_edit.h"
#include "kit/radio_group.h"
#include "runtime/text.h"
#include "tests/support/form_fixture.h"
#include "tests/support/pixels.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;

using StockControls = FormFixture;

// Gives one mark for each button in order. It asks the buttons themselves, so a test can compare
// what is on the screen with the bound variable.
std::string checks(const TRadMenu& group) {
  std::string marks;
  for (const TRadio* radio : group.aItems) marks += radio->SendMsg(BM_GETCHECK) == BST_CHECKED ? 'x' : '.';
  return marks;
}

TEST_F(StockControls, RadioButtonsOfAResourceDriveTheWhenOfAField) {
  int option = 1;
  int first_page = 1;
  int changes = 0;
  TDialog dialog({.cResName = "PRINT"});
  TRadMenu& range =
      TRadMenu::ReDefine(dialog, {.aIds = {102, 103, 104}, .bSetGet = option, .bChange = [&] { ++changes; }});
  TGet& from =
      TGet::ReDefine(dialog, {.nId = 105, .bSetGet = first_page, .bWhen = [&] { return option == 3; }});
  open(dialog);
  EXPECT_EQ(checks(range), "x..");

  // The second click meets a button that is checked already and must not count as a change: the
  // two changes expected below are this first click and the Down key.
  click_on(*range.aItems[1]);
  click_on(*range.aItems[1]);
  EXPECT_EQ(option, 2);
  EXPECT_FALSE(from.IsEnabled());
  press(VK_DOWN);
  EXPECT_EQ(checks(range), "..x");
  EXPECT_EQ(changes, 2);
  // Option 3 has just enabled the field, so Tab can reach it. Shift+Tab then leaves it, which
  // stores the 7, and returns to the checked button of the group and not to its first one.
  type("\t7");
  press(VK_TAB, {VK_SHIFT});
  EXPECT_EQ(first_page, 7);
  EXPECT_EQ(GetFocus(), range.aItems[2]->hWnd);
  // Down on the last button wraps round to the first. Option 1 makes bWhen false again, so the
  // field is disabled once more.
  press(VK_DOWN);
  EXPECT_EQ(option, 1);
  EXPECT_FALSE(from.IsEnabled());
}

TEST_F(StockControls, RadioGroupsMadeInCodeStayApart) {
  int first = 2;
  // Zero stands for no choice, so no button of the lower group is checked at first.
  int second = 0;
  TDialog dialog;
  TRadMenu& upper = TRadMenu::New(dialog, {.aPrompts = {"a", "b", "c"}, .bSetGet = first});
  TRadMenu& lower =
      TRadMenu::New(dialog, {.aPrompts = {"d", "e"}, .nTop = 80, .bSetGet = second, .lUpdate = true});
  // With the first button disabled, Up from the second one has to pass over it and wrap round to
  // the third.
  upper.aItems[0]->Disable();
  open(dialog);
  EXPECT_EQ(checks(upper) + checks(lower), ".x...");

  press(VK_UP);
  // Tab leaves the group as a whole. If both groups were one to the dialog, the click further down
  // would also clear the mark in the upper one.
  press(VK_TAB);
  EXPECT_EQ(GetFocus(), lower.aItems[0]->hWnd);
  click_on(*lower.aItems[1]);
  EXPECT_EQ(checks(upper) + checks(lower), "..x.x");
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 2);

  // Changing the variable alone does not move the mark. The group was made with lUpdate, so
  // dialog.Update() reads the variable again.
  second = 1;
  dialog.Update();
  EXPECT_EQ(checks(lower), "x.");
}

TEST_F(StockControls, AListStoresItsPositionOrItsText) {
  int position = 2;
  // The trailing blanks do not keep the text from matching the item "Pisa", which is the second.
  std::string town = "Pisa  ";
  int changes = 0;
  TDialog dialog;
  TListBox::New(dialog, {.bSetGet = position, .aItems = {"z", "y", "x"}, .bChange = [&] { ++changes; }});
  open(dialog);
  // This list is made while the dialog is open already and must still show its value and take its
  // place in the Tab order.
  TListBox& towns = TListBox::New(dialog, {.nLeft = 150, .bSetGet = town, .aItems = {"Roma", "Pisa"}});
  EXPECT_EQ(towns.nAt(), 2);

  // Down moves the first list from 2 to 3, Tab goes to the second, and Up moves that one from
  // "Pisa" to "Roma". An int variable receives the position, a string variable the text.
  for (const int key : {VK_DOWN, VK_TAB, VK_UP}) press(key);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(town, "Roma");
}

TEST_F(StockControls, PagesFromResourcesTakeTheKeysOfTheirDialog) {
  std::string town = "Pisa";
  Value notes = Memo{"a"};
  int changes = 0;
  TDialog dialog({.cResName = "CARD"});
  TFolder& folder = TFolder::ReDefine(dialog, {.nId = 101, .aPrompts = {"Note"}, .aResNames = {"CARD_PAGE"}});
  TDialog& page = *folder.aDialogs[0];
  TListBox::ReDefine(page, {.nId = 101, .bSetGet = town, .aItems = {"Pisa", "Roma"}});
  TMultiGet::ReDefine(page, {.nId = 102, .bSetGet = notes, .bChange = [&] { ++changes; }});
  bind_ok_and_cancel(dialog);
  open(dialog);
  save_screenshot(dialog.hWnd, "folder_from_resource");
  // Filling the edit field with its first text must not count as a change by the user.
  EXPECT_EQ(changes, 0);

  for (const int key : {VK_DOWN, VK_TAB, VK_END}) press(key);
  // Enter has to reach the edit field as a line break and not press the default button, while Tab
  // has to leave the field and not be inserted. The line break and the "b" make the two changes.
  type("\rb\t");
  EXPECT_EQ(town, "Roma");
  // The edited text must go back as a memo, the type the variable had before.
  EXPECT_TRUE(notes.is_memo());
  EXPECT_EQ(notes, Value("a\r\nb"));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog.hWnd, kOkButtonId));

  // Goes back into the edit field on the page, from where Escape must still close the outer
  // dialog, and the page with it.
  press(VK_TAB, {VK_SHIFT});
  press(VK_ESCAPE);
  EXPECT_EQ(dialog.hWnd, nullptr);
  EXPECT_EQ(page.hWnd, nullptr);
}

// Sets up a dialog with a folder of three pages, each with one field two characters wide, and a
// default button that confirms. The order of the members matters: folder is made in dialog, and
// the constructor body then binds the fields to the elements of texts. A test must not resize
// texts, since the fields write into those elements.
class Folder : public FormFixture {
 protected:
  Folder() {
    for (std::size_t page = 0; page < texts.size(); ++page) {
      fields.push_back(&TGet::New(*folder.aDialogs[page], {.nHeight = 22, .bSetGet = texts[page]}));
    }
    TButton::New(dialog, {.nTop = 120, .lDefault = true, .bAction = [this] { confirm_dialog(dialog); }});
  }

  /// An "x" for each page that can be seen.
  std::string visible_pages() const {
    std::string marks;
    // IsWindowVisible is also false for a child of a hidden parent, so asking the field tells
    // whether its page is in front.
    for (const TGet* field : fields) marks += IsWindowVisible(field->hWnd) != FALSE ? 'x' : '.';
    return marks;
  }

  // Takes the number of the page from 1, as nOption counts, while the tab control counts from 0.
  // The click is given as row and column, the middle of the tab's rectangle.
  void click_tab(int number) {
    RECT tab{};
    folder.SendMsg(TCM_GETITEMRECT, number - 1, reinterpret_cast<LPARAM>(&tab));
    click(folder.hWnd, (tab.top + tab.bottom) / 2, (tab.left + tab.right) / 2);
    SYSREFRESH();
  }

  std::vector<std::string> texts = std::vector(3, SPACE(2));
  std::vector<TGet*> fields;
  TDialog dialog;
  TFolder& folder = TFolder::New(dialog, {.nHeight = 100, .aPrompts = {"Uno", "Due", "Tre"}});
};

TEST_F(Folder, TurnsByMouseAndKeyboard) {
  open(dialog);
  EXPECT_EQ(visible_pages(), "x..");

  // After the click the focus is on the strip, so a Tab must come before the "c". Ctrl+Shift+Tab
  // goes from page 3 to page 2 with the focus in its field, so the "b" needs none. Two Ctrl+Tab
  // then go from 2 to 3 and round to 1.
  type("a");
  click_tab(3);
  EXPECT_EQ(visible_pages(), "..x");
  type("\tc");
  press(VK_TAB, {VK_CONTROL, VK_SHIFT});
  EXPECT_EQ(visible_pages(), ".x.");
  type("b");
  press(VK_TAB, {VK_CONTROL});
  press(VK_TAB, {VK_CONTROL});
  EXPECT_EQ(folder.nOption, 1);
  EXPECT_EQ(folder.SendMsg(TCM_GETCURSEL), 0);
  EXPECT_THAT(texts, ElementsAre("a ", "b ", "c "));
}

TEST_F(Folder, TabStopsAtTheStripBeforeThePageInEitherDirection) {
  // Unlike an edit field, a combo box does not ask for the Tab key.
  std::string town = "Pisa";
  const TComboBox& last = TComboBox::New(dialog, {.nTop = 120, .nLeft = 100, .bSetGet = town});
  open(dialog);
  HWND page = fields[0]->hWnd;
  // The folder is the first control of the dialog and the button the second.
  HWND button = dialog.aControls[1]->hWnd;

  for (HWND stop : {button, last.hWnd, folder.hWnd, page}) {
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), stop);
  }
  // Backwards from the button the page comes before the strip, the reverse of the way forward. The
  // last step starts inside the page and must stop at the strip.
  for (HWND stop : {folder.hWnd, last.hWnd, button, page, folder.hWnd}) {
    press(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(GetFocus(), stop);
  }
  // The focus is on the strip here. The arrow turns the page and leaves the focus there; Enter
  // then moves it into the field of the new page.
  press(VK_RIGHT);
  EXPECT_EQ(visible_pages(), ".x.");
  folder.SendMsg(WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(GetFocus(), fields[1]->hWnd);
}

TEST_F(Folder, AFieldThatRefusesToBeLeftKeepsItsPageInFront) {
  fields[0]->bValid = [] { return false; };
  open(dialog);

  click_tab(2);
  EXPECT_EQ(visible_pages(), "x..");
  EXPECT_EQ(GetFocus(), fields[0]->hWnd);
}

TEST_F(Folder, IsValidatedPageByPage) {
  // Cargo holds the check that confirming the dialog applies to a field: it must not be empty.
  for (TGet* field : fields) field->Cargo = [](TControl& control) { return !EMPTY(control.VarGet()); };
  std::vector<std::string> pages_shown;
  boxes.while_shown = [&](const ShownMessage&) { pages_shown.push_back(visible_pages()); };
  open(dialog);

  // Each Enter confirms the whole dialog. After "a" the second page is found empty and is brought
  // to the front before the message appears; the next text goes straight into its field. After "c"
  // nothing is empty and the dialog closes.
  for (const char* keys : {"a\r", "b\r", "c\r"}) type(keys);
  EXPECT_THAT(pages_shown, ElementsAre(".x.", "..x"));
  EXPECT_THAT(texts, ElementsAre("a ", "b ", "c "));
  EXPECT_EQ(dialog.hWnd, nullptr);
  EXPECT_EQ(dialog.nResult, kDialogOk);
}

}  // namespace
}  // namespace voltarix::test
