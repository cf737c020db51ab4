#include "library/forms/control_helpers.h"

#include <commctrl.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "controls/combo_box.h"
#include "controls/edit_field.h"
#include "controls/status_bar.h"
#include "kit/bar.h"
#include "kit/folder.h"
#include "kit/list_box.h"
#include "kit/menu.h"
#include "kit/multi_line_edit.h"
#include "kit/say.h"
#include "tests/support/canvas.h"
#include "tests/support/form_fixture.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;

class ControlHelpers : public FormFixture {
 protected:
  TDialog dialog;
};

TControl* named(TWindow& owner, const std::string& name, int id) {
  TSay& control = TSay::ReDefine(owner, {.nId = id});
  control.cVarName = name;
  return &control;
}

TEST_F(ControlHelpers, FindControlsAlsoOnPages) {
  TControl* nameless = named(dialog, "", 101);
  TControl* before = named(dialog, "cNameLong", 102);
  TFolder& folder = TFolder::ReDefine(dialog, {.nId = 103, .aPrompts = {"a", "b"}});
  folder.cVarName = "oFolder";
  named(*folder.aDialogs[0], "cName", 102);
  TControl* on_page = named(*folder.aDialogs[1], "nAge", 104);
  TControl* after = named(dialog, "nAge", 104);
  TFolder& empty = TFolder::ReDefine(dialog, {.nId = 105});
  empty.cVarName = "oEmpty";

  EXPECT_THAT((std::vector{CTL(dialog, 0), CTL(dialog, 1), CTL(dialog, 3), CTL(dialog, 4), CTL(dialog, 5),
                           CTL(dialog, 6)}),
              ElementsAre(nullptr, nameless, &folder, after, &empty, nullptr));
  EXPECT_THAT((std::vector{CTL(dialog, "cName"), CTL(dialog, ""), CTL(dialog, "nAge"), CTL(dialog, "nAgeX"),
                           CTL(dialog, "oFolder"), CTL(dialog, "oEmpty")}),
              ElementsAre(before, before, on_page, nullptr, nullptr, nullptr));
  EXPECT_THAT((std::vector{ITEM(dialog, 102), ITEM(dialog, 103), ITEM(dialog, 104), ITEM(dialog, 105)}),
              ElementsAre(before, nullptr, on_page, nullptr));
}

TEST_F(ControlHelpers, AHiddenPageLosesItsTabAndGoesLast) {
  TFolder& folder = TFolder::New(dialog, {.aPrompts = {"a", "b", "c"}});
  const std::vector<TDialog*> pages = folder.aDialogs;
  open(dialog);
  folder.SetOption(2);

  FLDHIDEITEM(folder, dialog);
  FLDHIDEITEM(folder, *pages[0]);
  FLDHIDEITEM(folder, *pages[0]);
  EXPECT_THAT(folder.aDialogs, ElementsAre(pages[1], pages[2], pages[0]));
  EXPECT_THAT(folder.aPrompts, ElementsAre("b", "c"));
  EXPECT_EQ(folder.SendMsg(TCM_GETITEMCOUNT), 2);
  EXPECT_TRUE(IsWindowVisible(pages[1]->hWnd));

  FLDHIDEITEM(folder, *pages[1]);
  EXPECT_FALSE(IsWindowVisible(pages[1]->hWnd));
  EXPECT_TRUE(IsWindowVisible(pages[2]->hWnd));
  EXPECT_EQ(folder.SendMsg(TCM_GETCURSEL), 0);
}

TEST_F(ControlHelpers, MenuHeightCountsItemsAndSeparators) {
  TMenu menu{.aItems = {{"a"}, {"b"}, {}, {"c"}}};
  EXPECT_EQ(GETMENUHEIGHT(menu), 75);
  menu.l2007 = true;
  EXPECT_EQ(GETMENUHEIGHT(menu), 76);
}

TEST_F(ControlHelpers, AListEntryIsSelectedByItsBeginning) {
  std::string town = "Pisa";
  TListBox& list = TListBox::New(dialog, {.bSetGet = town, .aItems = {"Pisa", "Roma", "Rovigo"}});
  open(dialog);

  LBXSET(list, "Ro");
  LBXSET(list, "Romagna");
  EXPECT_EQ(list.nAt(), 2);
  EXPECT_EQ(town, "Roma");
}

TEST_F(ControlHelpers, TheBackgroundIsStretchedBetweenTheBars) {
  TWindow window({.bounds = RECT{0, 0, 100, 120}, .nStyle = WS_POPUP});
  const int top = TBar::New(window).nHeight() - 1;
  window.oMsgBar = &TMsgBar::New(window);
  const int bottom = 120 - window.oMsgBar->nHeight();

  const Canvas opaque(100, 120);
  PAINTBGBMP(window, opaque.dc(), nullptr);
  PAINTBGBMP(window, opaque.dc(), bitmap_of({"rb"}).get());
  EXPECT_THAT((std::vector{opaque.at(top - 1, 0), opaque.at(top, 0), opaque.at(bottom - 1, 99),
                           opaque.at(bottom, 99)}),
              ElementsAre(kWhite, kRed, kBlue, kWhite));

  const Canvas blended(100, 120);
  PAINTBGBMP(window, blended.dc(), bitmap_of_argb({0xFF000000, 0x00000000}).get());
  EXPECT_LE(color_distance(blended.at(top, 0), RGB(35, 35, 35)), 1);
  EXPECT_EQ(blended.at(top - 1, 0), kWhite);
  EXPECT_EQ(blended.at(top, 99), kWhite);
}

TEST_F(ControlHelpers, PostedTextArrivesAsCharactersAndKeys) {
  std::string first = "    ";
  std::string second = "    ";
  TGet& field = TGet::New(dialog, {.bSetGet = first});
  TGet& next = TGet::New(dialog, {.nTop = 30, .bSetGet = second});
  open(dialog);

  POSTSTRING(field.hWnd, "A è\t");
  EXPECT_EQ(first, "A è ");
  EXPECT_EQ(GetFocus(), next.hWnd);

  std::vector<int> characters;
  TWindow window({.cTitle = "Attiva"});
  window.bKeyChar = [&](int key, LPARAM) { characters.push_back(key); };
  window.Show();
  POSTSTRING(nullptr, "Ab");
  EXPECT_THAT(characters, ElementsAre('A', 'b'));
}

TEST_F(ControlHelpers, RefreshAllTouchesOnlyWhatIsStale) {
  std::string text = "old  ";
  int number = 1;
  Date date(2020, 1, 5);
  std::string same = "same  ";
  std::string code = "1234";
  int amount = 5;
  TGet& mistyped = TGet::New(dialog, {.bSetGet = date});
  TGet& unchanged = TGet::New(dialog, {.bSetGet = same});
  TGet& unchanged_code = TGet::New(dialog, {.bSetGet = code, .cPicture = "@R 99-99"});
  // Shown without the blanks before it.
  TGet& unchanged_amount = TGet::New(dialog, {.bSetGet = amount, .cPicture = "999-999"});
  const std::vector<TControl*> showing = {
      &TGet::New(dialog, {.bSetGet = text}),
      &TGet::New(dialog, {.bSetGet = number}),
      &TGet::New(dialog, {.bSetGet = date}),
      &TMultiGet::New(dialog, {.bSetGet = text}),
      &TComboBox::New(dialog, {.bSetGet = text}),
      &TSay::New(dialog, {.bText =
                              [&] {
                                REFRESHALL(dialog);
                                return text;
                              }}),
  };
  TListBox& list = TListBox::New(dialog, {.bSetGet = number, .aItems = {"a", "b"}});
  open(dialog);
  type("3");
  unchanged.SetPos(2);
  unchanged_code.SetPos(4);
  unchanged_amount.SetPos(1);

  text = "new";
  number = 2;
  date = Date(2021, 2, 6);
  REFRESHALL(dialog);
  std::vector<std::string> shown;
  shown.reserve(showing.size());
  for (const TControl* control : showing) shown.push_back(control->GetText());
  EXPECT_THAT(shown, ElementsAre("new", "2", "06/02/21", "new", "new", "new"));
  EXPECT_EQ(mistyped.GetText(), "3 /  /  ");
  EXPECT_EQ(unchanged.GetPos(), 2);
  EXPECT_EQ(unchanged_code.GetPos(), 4);
  EXPECT_EQ(unchanged_amount.GetPos(), 1);
  EXPECT_EQ(list.nAt(), 1);
}

}  // namespace
}  // namespace voltarix::test
