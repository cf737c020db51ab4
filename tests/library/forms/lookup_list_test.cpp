/*
 * Drives DBCOMBO, the list that drops down from a button beside a field, with real keys and clicks
 * on a real dialog. DBCOMBO returns only once its list is gone, so each user action is handed to a
 * Script beforehand and runs while the call waits. The fixture holds what both sides share: the
 * bound value `town`, the field's code, the log `changes` and the caller's work area. After the
 * call, look_up checks that popup, work area and view bag are gone, and the test compares value,
 * code and log.
 */
#include "library/forms/lookup_list.h"

#include <gmock/gmock.h>

#include <vector>

#include "controls/edit_field.h"
#include "kit/button.h"
#include "kit/folder.h"
#include "library/core/names.h"
#include "library/data/order_bags.h"
#include "library/data/shared_access.h"
#include "library/forms/control_helpers.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "tests/library/forms/towns.h"
#include "tests/support/form_fixture.h"
#include "tests/support/handle_counts.h"
#include "tests/support/pixels.h"
#include "tests/support/raised_error.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Ge;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Le;
using Texts = std::vector<std::string>;

// The caller sits in area 5 so that area 1 is free for the list's own table; leftovers of the call
// and the caller's own state can then be told apart by number.
constexpr int kCallerArea = 5;
constexpr int kLookupArea = 1;

// The list is recognised by its focus: while a control of another class has it, the cast gives
// null, so this serves as the signal that the popup is ready.
TWBrowse* open_list() { return dynamic_cast<TWBrowse*>(OWNDFROMHWND(GetFocus())); }
bool list_is_open() { return open_list() != nullptr; }
// Evaluates the first column for the current record, not the painted picture. The text keeps its
// padding, so callers compare it with a padded name or trim it.
std::string current_cell() { return std::get<std::string>(open_list()->bLine(*open_list()).at(0)); }

// Takes the scroll bar's maximum as the number of rows, which is 0 for an empty list. Walking
// moves the list and thereby the field's value, so call it inside inspect, whose Escape puts the
// value back.
Texts listed_rows() {
  Texts rows;
  open_list()->GoTop();
  for (int row = 0; row < open_list()->oVScroll->nMax; ++row, open_list()->GoDown()) {
    rows.push_back(RTRIM(current_cell()));
  }
  return rows;
}

RECT screen_rect(HWND window) {
  RECT area{};
  GetWindowRect(window, &area);
  return area;
}

std::string padded(const std::string& name) { return PADR(name, kTownNameLength); }

/// A dialog with a town's field, its button, a second field and a default button.
class LookupList : public FormFixture {
 protected:
  // The library member is already started when this body runs. The towns must be created before
  // area 5 is chosen, because create_towns opens and closes its table in whatever area is
  // selected. The log entry records the alias and the code at the moment of the change, for
  // example "ORDERS T09".
  LookupList() {
    create_towns();
    DBSELECTAREA(kCallerArea);
    DBCREATE("ORDERS", {{"TOWN", 'C', 3}});
    DBOPEN("ORDERS");
    field.cCode = "old";
    field.bChange = [this](auto&&...) { changes.push_back(ALIAS() + " " + display_text(field.cCode)); };
    TButton::New(dialog, {.nTop = 100, .lDefault = true, .bAction = [this] { changes.emplace_back("OK"); }});
    open(dialog);
  }

  /// Opens the list, lets `user` act once it shows, and checks that nothing of it is left afterwards.
  void look_up(const LookupOptions& options, const Script::Action& user, TGet* other_field = nullptr) {
    // The action is registered before the call because DBCOMBO blocks until the list closes. The
    // popup's handle is noted while it is active, since afterwards nothing else leads to that
    // window.
    Script script;
    HWND popup = nullptr;
    script.when(list_is_open, [&] {
      popup = GetActiveWindow();
      user();
    });
    DBCOMBO(other_field != nullptr ? *other_field : field, button, options);
    EXPECT_FALSE(IsWindow(popup));
    expect_nothing_left();
  }

  /// The same with a user who only looks.
  void inspect(const LookupOptions& options, const Script::Action& look, TGet* other_field = nullptr) {
    // Without the Escape the list would stay open and DBCOMBO would not return.
    const auto look_and_leave = [&] {
      look();
      press_key(VK_ESCAPE);
    };
    look_up(options, look_and_leave, other_field);
  }

  // Also called directly by tests in which no list appears, as look_up would have no popup to act
  // on.
  void expect_nothing_left() {
    EXPECT_EQ(GetActiveWindow(), dialog.hWnd);
    EXPECT_EQ(SELECT(), kCallerArea);
    EXPECT_THAT(used_areas(), ElementsAre(kCallerArea));
    EXPECT_FALSE(file_exists(view_bag_name(kLookupArea)));
    EXPECT_TRUE(button.IsEnabled());
  }

  // The variable changes behind the control's back, so the control has to read it again before the
  // list looks for its text.
  void set_field(const Value& value) {
    town = value;
    field.Refresh();
  }

  StartedLibrary library;
  // Declared before the dialog and the fields, which bind to it by reference; members are built in
  // this order and destroyed in reverse.
  Value town = padded("Roma");
  std::string street = SPACE(10);
  Texts changes;
  TDialog dialog{{.cCaption = "Ordine", .nWidth = 420}};
  TGet& field = TGet::New(dialog, {.nTop = 10, .nLeft = 20, .nWidth = 150, .nHeight = 21, .bSetGet = town});
  TButton& button = TButton::New(dialog, {.nTop = 10, .nLeft = 170, .nWidth = 17, .nHeight = 21});
  TGet& next_field =
      TGet::New(dialog, {.nTop = 10, .nLeft = 250, .nWidth = 100, .nHeight = 21, .bSetGet = street});

  /// Anzio, Rieti, Rocca [Alta], Roma, Ronciglione, Tivoli, Viterbo, de Sanctis.
  LookupOptions large_towns{.cTable = "TOWNS",
                            .cIndex = "BYREGION",
                            .cScope = "LA",
                            .cFilter = "PEOPLE > 1000",
                            .cField = "NAME",
                            .cCodeExpr = "CODE"};
};

// The list opens on Roma, and one step down in region and name order is Ronciglione, record 9 and
// thus code T09. The field follows the bar at once, while the code and bChange wait for Enter.
TEST_F(LookupList, EnterKeepsTheRowAndItsCode) {
  look_up(large_towns, [this] {
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_EQ(ALIAS(kLookupArea), "ALIAS001");
    EXPECT_TRUE(file_exists(view_bag_name(kLookupArea)));
    press(VK_DOWN);
    EXPECT_EQ(field.GetText(), "Ronciglione");
    EXPECT_THAT(changes, IsEmpty());
    press_key(VK_RETURN);
  });
  SYSREFRESH();
  EXPECT_EQ(town, padded("Ronciglione"));
  EXPECT_EQ(field.GetText(), "Ronciglione");
  EXPECT_THAT(changes, ElementsAre("ORDERS T09"));
  EXPECT_EQ(GetFocus(), field.hWnd);
}

// The first Enter picks Roma, code T02. The second is still waiting when the list closes and must
// press the default button only after that choice, hence the order in the log.
TEST_F(LookupList, KeysTypedAheadReachTheFormAfterTheChoiceIsStored) {
  look_up(large_towns, [] { type_text("\r\r"); });
  ASSERT_TRUE(pump_until([this] { return changes.size() == 2; }));
  EXPECT_THAT(changes, ElementsAre("ORDERS T02", "OK"));
}

// One click on the first row is enough to choose Anzio. The empty expression leaves the code at
// "old", yet bChange still runs.
TEST_F(LookupList, AClickChoosesAndWithoutAnExpressionTheCodeStays) {
  large_towns.cCodeExpr = "";
  look_up(large_towns, [] { click(GetFocus(), 5, 30); });
  SYSREFRESH();
  EXPECT_EQ(town, padded("Anzio"));
  EXPECT_THAT(changes, ElementsAre("ORDERS old"));
}

// End leads to de Sanctis because the bag keeps names as written, and small letters sort after
// capitals.
TEST_F(LookupList, EscapeOrTheLossOfTheFocusPutsTheOldValueBack) {
  const auto move_then = [this](const Script::Action& leave) {
    look_up(large_towns, [&] {
      press(VK_END);
      EXPECT_EQ(town, padded("de Sanctis"));
      leave();
    });
    SYSREFRESH();
    EXPECT_EQ(town, padded("Roma"));
    EXPECT_EQ(field.GetText(), "Roma");
  };
  move_then([] { press_key(VK_ESCAPE); });
  EXPECT_EQ(GetFocus(), field.hWnd);
  // Counted after one complete round, so that anything created once on first use is already in the
  // figure and a difference can only come from the second round.
  const HandleCounts handles = handle_counts();

  move_then([this] { click(next_field.hWnd); });
  EXPECT_EQ(GetFocus(), next_field.hWnd);
  EXPECT_EQ(field.cCode, "old");
  EXPECT_THAT(changes, IsEmpty());
  EXPECT_EQ(handle_counts(), handles);
}

// No town has region ZZ. The blanks keep the field widths: 20 for the name and 3 for the code,
// which is why the log entry ends in a separator and three blanks.
TEST_F(LookupList, EnterInAnEmptyListChoosesABlankValueAndCode) {
  large_towns.cScope = "ZZ";
  look_up(large_towns, [] { press_key(VK_RETURN); });
  EXPECT_EQ(town, padded(""));
  EXPECT_THAT(changes, ElementsAre("ORDERS    "));
}

TEST_F(LookupList, TabFindsNothingElseInThePopup) {
  inspect(large_towns, [] {
    // open_list reads the focus again after the key, so the comparison holds only if the focus has
    // stayed on the browse.
    press(VK_TAB);
    EXPECT_EQ(CTL(*OWNDFROMHWND(GetActiveWindow()), 2), open_list());
  });
}

// The setter itself checks the alias, so writes made while the bar moves are covered as well as
// the final one. The three calls take the three ways of searching: by first letter, by cLocate and
// by key.
TEST_F(LookupList, TheFieldIsAlwaysSetInTheCallersWorkArea) {
  const auto put = [this](const Value& value) {
    EXPECT_EQ(ALIAS(), "ORDERS") << value.text();
    town = value;
  };
  field.bSetGet = {[this] { return town; }, put};
  const auto search = [] { type_text("rrt\r"); };
  look_up(large_towns, search);
  large_towns.cLocate = "NAME";
  look_up(large_towns, search);
  large_towns.lKeySearch = true;
  look_up(large_towns, search);
}

TEST_F(LookupList, TheCallersWorkAreaComesBackWhenAHandlerSelectsAnother) {
  look_up(large_towns, [] {
    // Simulates a handler that leaves a free area selected while the list is open; the choice must
    // still read Roma's record and return to ORDERS.
    DBSELECTAREA(0);
    press_key(VK_RETURN);
  });
  EXPECT_THAT(changes, ElementsAre("ORDERS T02"));
}

// The typed text has not reached the variable when the list opens. It is stored first, so Escape
// goes back to "Tiv" and not to "Roma", and its beginning is enough to find Tivoli.
TEST_F(LookupList, TextThatIsStillBeingTypedIsSoughtAndIsNotLost) {
  type("Tiv");
  inspect(large_towns, [] { EXPECT_EQ(current_cell(), padded("Tivoli")); });
  EXPECT_EQ(town, padded("Tiv"));
}

// The impossible text matches no row, so the list stands on its first one, Anzio. That is record
// 4, founded on 4 January 1990.
TEST_F(LookupList, AChosenDateReplacesATextThatIsNoDate) {
  set_field(Date());
  field.SetText("31/02/1990");
  large_towns.cField = "FOUNDED";
  look_up(large_towns, [] { press_key(VK_RETURN); });
  EXPECT_EQ(town, Date(1990, 1, 4));
  EXPECT_FALSE(field.BadDate());
}

TEST_F(LookupList, ScopeFilterAndViewKeyDecideTheRows) {
  const auto rows = [this](LookupOptions options) {
    options.cTable = "TOWNS";
    options.cField = "REGION";
    std::string joined;
    inspect(options, [&] {
      for (const std::string& row : listed_rows()) joined += row + " ";
    });
    return joined;
  };
  // Without a view key lUnique changes nothing: the nine undeleted towns of LA all stay.
  EXPECT_EQ(rows({.cIndex = "BYREGION", .lUnique = true}), "AB CA LA LA LA LA LA LA LA LA LA VE VE VE ");
  EXPECT_EQ(rows({.cIndex = "BYNAME", .cViewKey = "REGION", .lUnique = true}), "AB CA LA VE ");
  EXPECT_EQ(rows({.cIndex = "BYPEOPLE", .cFilter = "PEOPLE < 6500"}), "VE VE LA LA LA CA ");
  // The deleted Roccella comes first in its region, and must not stand for it.
  EXPECT_EQ(rows({.cIndex = "BYNAME",
                  .cFilter = "REGION = 'CA' .OR. REGION = 'VE'",
                  .cViewKey = "REGION",
                  .lUnique = true}),
            "CA VE ");
  // With a scope the view key does not thin out the rows either: all three towns of VE remain.
  EXPECT_EQ(rows({.cIndex = "BYREGION", .cScope = "VE", .cViewKey = "REGION", .lUnique = true}), "VE VE VE ");
  EXPECT_EQ(rows({.cIndex = "BYREGION", .cScope = "ZZ"}), "");

  // Here the uniqueness lies in the bag itself, built in an area of its own and closed again
  // before the list opens it.
  DBOPEN("TOWNS", {.lNewArea = true});
  ORDBUILD("REGIONS", {.cKey = "REGION", .lUnique = true});
  DBCLOSEAREA();
  DBSELECTAREA(kCallerArea);
  EXPECT_EQ(rows({.cIndex = "REGIONS", .cFilter = "PEOPLE > 1000"}), "AB CA LA VE ");
}

// A value that matches nothing, or only a deleted town such as Riano, starts the list at its first
// row. Quotes, brackets and operators must remain plain text: were the value with "PEOPLE > 999"
// read as a condition, the list would stop at Rocca [Alta] with 1100 people, not at the smallest
// town with 200.
TEST_F(LookupList, StartsAtTheRowOfTheFieldWhateverItsTextHolds) {
  const LookupOptions type_ahead{.cIndex = "BYNAME", .cField = "NAME", .lKeySearch = true};
  const LookupOptions by_letter{.cIndex = "BYREGION", .cScope = "VE", .cField = "NAME"};
  const LookupOptions located{
      .cIndex = "BYPEOPLE", .cFilter = "PEOPLE > 0", .cField = "NAME", .cLocate = "NAME"};
  // A memo is sought as one line: its line break counts as a blank, so "LA\r\nTivoli" meets the
  // key "LA TIVOLI".
  const LookupOptions by_memo{.cIndex = "BYNAME",
                              .cViewKey = "UPPER(PADR(REGION + ' ' + NAME, 30))",
                              .cField = "NOTES",
                              .lKeySearch = true};
  const LookupOptions by_number{.cIndex = "BYPEOPLE", .cField = "PEOPLE"};
  const std::string villa = R"(Villa "d'Este"])";
  const std::string smallest = R"(x" .OR. "" = ")";
  struct Case {
    LookupOptions options;
    Value value;
    std::string row;
  };
  const std::vector<Case> cases = {
      {type_ahead, padded("rocca [a"), "Rocca [Alta]"},
      {type_ahead, padded(smallest), smallest},
      {type_ahead, padded("Riano"), "Anzio"},
      {type_ahead, padded(""), "Anzio"},
      {by_letter, padded(villa), villa},
      {by_letter, padded("villa"), "Rovigo"},
      {located, padded(LOWER(villa)), villa},
      {located, padded("l'aq"), "L'Aquila"},
      {located, padded(R"(" .OR. PEOPLE > 999 .OR. ")"), smallest},
      {located, R"(] .OR. PEOPLE > 999 .OR. [")", smallest},
      {by_memo, "LA\r\nTivoli", "LA Tivoli"},
      {by_number, 45000, "  45000"},
      {by_number, 45001, "    200"},
  };
  for (Case tried : cases) {
    SCOPED_TRACE(display_text(tried.value));
    tried.options.cTable = "TOWNS";
    set_field(tried.value);
    inspect(tried.options, [&] { EXPECT_EQ(RTRIM(current_cell()), tried.row); });
    // Looking and leaving by Escape must give back the very value, in its own type and width.
    EXPECT_EQ(town, tried.value);
  }
}

// From Anzio, each "r" goes on to the next town with that letter: Rieti, Rocca [Alta], Roma. With
// the second letter as the key, "ii" passes Rieti and ends at Tivoli. In a key search the letters
// add up instead, and "ron" reaches Ronciglione although the view key begins with the region.
TEST_F(LookupList, TypedKeysSearchInTheWayThatWasAskedFor) {
  const auto chosen_after = [this](std::string_view keys) {
    set_field(padded(""));
    look_up(large_towns, [&] { type_text(keys); });
    return RTRIM(town.text());
  };
  EXPECT_EQ(chosen_after("rrr\r"), "Roma");
  large_towns.cLocate = "SUBSTR(NAME, 2)";
  EXPECT_EQ(chosen_after("ii\r"), "Tivoli");
  large_towns.lKeySearch = true;
  large_towns.cViewKey = "REGION + UPPER(NAME)";
  EXPECT_EQ(chosen_after("ron\r"), "Ronciglione");
  // The next list opens on the record of this search, and still starts with an empty text.
  look_up(large_towns, [] { type_text("t\r"); });
  // Had the earlier "ron" been kept, "ront" would match no town.
  EXPECT_EQ(town, padded("Tivoli"));
}

// The smallest town comes first by people and has no founding date, so its cell is eight blanks.
// By name Anzio comes first: record 4 with 59000 people. lRight only changes the alignment, not
// the text.
TEST_F(LookupList, ShowsEachTypeAsTextAndNumbersAtTheRight) {
  const auto expect_cell = [this](const LookupOptions& options, const std::string& cell, Justify justify) {
    set_field("");
    inspect(options, [&] {
      EXPECT_EQ(current_cell(), cell);
      EXPECT_THAT(open_list()->aJustify, ElementsAre(justify));
    });
  };
  LookupOptions options{.cTable = "TOWNS", .cIndex = "BYPEOPLE", .cField = "FOUNDED"};
  expect_cell(options, SPACE(8), Justify::kLeft);
  options.cIndex = "BYNAME";
  expect_cell(options, "04/01/90", Justify::kLeft);
  options.cField = "PEOPLE";
  expect_cell(options, "  59000", Justify::kRight);
  options.lRight = false;
  expect_cell(options, "  59000", Justify::kLeft);
}

TEST_F(LookupList, TheScrollBarCutsNoDigit) {
  set_field(0);
  inspect({.cTable = "TOWNS", .cIndex = "BYNAME", .cField = "PEOPLE"}, [] {
    const Capture list = capture(GetFocus());
    save_screenshot(GetActiveWindow(), "lookup_numbers");
    int last_ink = 0;
    // Looks for the rightmost pixel that differs from the background. The inner loop resumes at
    // the best column so far, so the result never moves left. Only the lower half is read, away
    // from the first row at the top.
    for (int y = list.height / 2; y < list.height; ++y) {
      for (int x = last_ink; x < list.width; ++x) {
        if (list.at(x, y) != GetSysColor(COLOR_WINDOW)) last_ink = x;
      }
    }
    // At least one free column shows that the last digit is whole; more than four would mean a
    // needless gap.
    EXPECT_THAT(list.width - 1 - last_ink, AllOf(Ge(1), Le(4)));
  });
}

TEST_F(LookupList, ALogicalFieldIsAnArgumentError) {
  large_towns.cField = "COASTAL";
  // Called without look_up because the error comes instead of a list; what the call had opened
  // must be closed all the same.
  const Error error = raised_error([this] { DBCOMBO(field, button, large_towns); });
  EXPECT_EQ(error.genCode, gen_code::kArgument);
  EXPECT_EQ(error.operation, "DBCOMBO");
  EXPECT_EQ(town, padded("Roma"));
  expect_nothing_left();
}

// The failure is reported in a message box and DBCOMBO then returns normally, so no error is
// expected here.
TEST_F(LookupList, ABagThatCannotBeOpenedEndsTheCallAfterItsMessage) {
  large_towns.cIndex = "MISSING";
  DBCOMBO(field, button, large_towns);
  EXPECT_THAT(boxes.texts(), ElementsAre(HasSubstr("MISSING.NTX")));
  expect_nothing_left();
}

// The step from Roma to Ronciglione stores the new value, and the next evaluation of the column
// throws. The Break ends inside DBCOMBO. Unlike Escape it does not put Roma back, and the code is
// not touched.
TEST_F(LookupList, ABreakInTheOpenListLeavesNoPopupAndTheValueOfThatMoment) {
  register_routine("CHECKED", SideEffects::kPossible, [this](std::span<const Value> name) {
    if (town == padded("Ronciglione")) throw Break{};
    return name[0];
  });
  large_towns.cField = "CHECKED(NAME)";
  look_up(large_towns, [] {
    press_key(VK_DOWN);
    press_key(VK_DOWN);
  });
  // The routine captures this fixture and must not outlive it.
  unregister_routine("CHECKED");
  EXPECT_EQ(town, padded("Ronciglione"));
  EXPECT_EQ(field.cCode, "old");
  EXPECT_THAT(changes, IsEmpty());
}

// The list stands on Roma, record 2, when a second opening of the table deletes it. Redrawing
// moves the bar to Ronciglione, and Enter must then take both name and code from record 9, not one
// from each.
TEST_F(LookupList, ValueAndCodeAreOneRecordsWhenAnotherUserDeletesTheRow) {
  look_up(large_towns, [] {
    const SelectedArea free_area(0);
    DBOPEN("TOWNS", {.lShared = true});
    DBGOTO(2);
    DBDEL();
    DBCLOSEAREA();
    open_list()->DrawBrowse();
    press_key(VK_RETURN);
  });
  EXPECT_EQ(town, padded("Ronciglione"));
  EXPECT_EQ(field.cCode, "T09");
}

// The value lives outside the form, so a write that comes after the destruction meets the null
// pointer and is reported by the setter.
TEST_F(LookupList, EndsWhenAHandlerDestroysTheForm) {
  auto value = std::make_unique<Value>(padded("Roma"));
  auto form = std::make_unique<TDialog>();
  TGet& doomed = TGet::New(*form, {.bSetGet = {[&] { return *value; },
                                               [&](const Value& put) {
                                                 ASSERT_NE(value, nullptr);
                                                 *value = put;
                                               }}});
  open(*form);
  // The form goes first because its field still reads the value through the getter.
  const auto destroy_form = [&] {
    form.reset();
    value.reset();
  };
  look_up(large_towns, destroy_form, &doomed);
}

TEST_F(LookupList, StandsUnderTheFieldOrAboveItAndFitsAFolderPage) {
  const auto expect_place = [this](TGet& under, int top, int left, int width, int height) {
    const RECT parent = screen_rect(under.oWnd->hWnd);
    const auto look = [&] {
      RECT popup = screen_rect(GetActiveWindow());
      EXPECT_THAT(screen_rect(GetFocus()),
                  FieldsAre(popup.left + 1, popup.top + 1, popup.right - 1, popup.bottom - 1));
      OffsetRect(&popup, -parent.left, -parent.top);
      EXPECT_THAT(popup, FieldsAre(left, top, left + width, top + height));
    };
    inspect(large_towns, look, &under);
  };
  // The lowest position at which the popup still fits with 10 pixels to spare. On a screen 1080
  // high it is 861, and the popup ends at 861 + 57 + 152 = 1070. One pixel further down the popup
  // goes above the field, at 57 - 152 - 25 = -120.
  const int last_top_with_room = GetSystemMetrics(SM_CYSCREEN) - 10 - 152 - 57;
  dialog.Move(last_top_with_room, 100);
  // The width of 167 is the field's 150 plus the button's 17.
  expect_place(field, 57, 23, 167, 152);
  dialog.Move(last_top_with_room + 1, 100);
  expect_place(field, 57 - 152 - 25, 23, 167, 152);

  dialog.Move(100, 100);
  large_towns.nWidth = 200;
  large_towns.nRows = 4;
  TWindow& page = *TFolder::New(dialog, {.nTop = 40, .nHeight = 100, .aPrompts = {"Sede"}}).aDialogs[0];
  // The page has no frame, so the popup starts right at the field's lower edge, 5 + 21 = 26.
  expect_place(TGet::New(page, {.nTop = 5, .nLeft = 8, .nHeight = 21, .bSetGet = town}), 26, 8, 199, 77);
}

}  // namespace
}  // namespace voltarix::test
