/*
 * Runs the cell editor of a grid under simulated typing and clicks and checks the text it returns,
 * its questions and its place on screen. Each user action is queued in a Script before
 * EditColumn() is called, because that call returns only once the editor has closed. While the
 * action runs the editor is the active window, which is how the helpers find its buttons. A result
 * without a value means that nothing was confirmed.
 */
#include <gmock/gmock.h>

#include "kit/message_loop.h"
#include "library/forms/control_helpers.h"
#include "tests/controls/browse_rig.h"
#include "tests/support/handle_counts.h"
#include "tests/support/input.h"
#include "tests/support/message_boxes.h"
#include "tests/support/script.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

TWindow& editor() { return *OWNDFROMHWND(GetActiveWindow()); }
HWND confirm_button() { return CTL(editor(), 2)->hWnd; }
HWND cancel_button() { return CTL(editor(), 3)->hWnd; }

/// The second column of the third row is the active cell.
class CellEditor : public testing::Test {
 protected:
  CellEditor() {
    grid.bLine = [](TWBrowse&) { return BrowseLine{HBITMAP{}, "Roma    ", "x", "y", "z"}; };
    grid.lCellStyle = true;
    grid.nColAct = 2;
    rig.place(13, 3);
    // Set after the row is placed, so only what happens during an edit can trip it.
    grid.bChange = [](TWBrowse&) { ADD_FAILURE() << "editing is no move"; };
  }

  std::optional<std::string> edit(const Script::Action& user, const std::string& picture = {}) {
    Script script;
    script.then(user);
    return grid.EditColumn(picture);
  }

  MessageBoxAnswerer boxes;
  BrowseRig rig{SourceKind::kArray, 30};
  TWBrowse& grid = *rig.grid;
};

TEST_F(CellEditor, ReturnsWhatWasConfirmed) {
  EXPECT_EQ(edit([] { type_text("\r"); }), "Roma    ");
  // Counted after a first edit, so whatever that one leaves in place belongs to the baseline.
  const HandleCounts handles = handle_counts();
  EXPECT_EQ(edit([] { type_text("bari\r"); }, "@!"), "BARI    ");
  EXPECT_EQ(edit([] {
              press_key(VK_END);
              type_text("gna");
              click(confirm_button());
            }),
            "Romagna ");
  // A column that shows only the first characters of its cells edits the whole text.
  EXPECT_EQ(edit(
                [] {
                  // End puts the cursor behind the last letter, not behind the padding: "Roma"
                  // loses its "a", gains "no" and is padded to 8 characters again.
                  press_key(VK_END);
                  type_text("\bno\r");
                },
                "@S3"),
            "Romno   ");
  EXPECT_THAT(boxes.texts(), IsEmpty());
  EXPECT_EQ(GetFocus(), grid.hWnd);
  EXPECT_EQ(rig.current(), 13);
  EXPECT_EQ(handle_counts(), handles);
}

TEST_F(CellEditor, CancellingAsksOnlyAfterAChange) {
  EXPECT_EQ(edit([] { press_key(VK_ESCAPE); }), std::nullopt);
  EXPECT_EQ(edit([] { click(cancel_button()); }), std::nullopt);
  EXPECT_THAT(boxes.texts(), IsEmpty());

  // The answers are used in this order: No keeps the editor open with its change, so the cancel
  // button can ask again, and Yes closes it.
  boxes.answer_next_with(IDNO);
  boxes.answer_next_with(IDYES);
  const auto user = [] {
    type_text("x");
    press_key(VK_ESCAPE);
    SYSREFRESH();
    click(cancel_button());
  };
  EXPECT_EQ(edit(user), std::nullopt);
  EXPECT_THAT(boxes.texts(), ElementsAre("Annullo le modifiche?", "Annullo le modifiche?"));
}

TEST_F(CellEditor, RefusesABlankText) {
  const auto user = [] {
    press_key(VK_DELETE);
    press_key(VK_RETURN);
    // Lets the refusal of the emptied field run its course before the new text is typed.
    SYSREFRESH();
    type_text("Pisa\r");
  };
  EXPECT_EQ(edit(user), "Pisa    ");
  EXPECT_THAT(boxes.texts(), ElementsAre("Campo non valido."));
}

TEST_F(CellEditor, DoesNotOpenWithoutAText) {
  Script no_user;
  // Column 1 holds a bitmap and column 6 lies beyond the five values of the line.
  for (const int column : {1, 6}) {
    grid.nColAct = column;
    EXPECT_EQ(grid.EditColumn(), std::nullopt);
  }
  // Column 2 has a text again, so the empty source alone must keep the editor shut.
  grid.nColAct = 2;
  rig.shrink_to(0);
  EXPECT_EQ(grid.EditColumn(), std::nullopt);
}

TEST_F(CellEditor, LiesOverTheCellThatIsPaintedAsSelected) {
  grid.aColSizes = {60, 1, 50, 90, 40};
  grid.nFreeze = 1;
  grid.nColPos = 3;
  grid.nColAct = 4;
  for (const bool titled : {true, false}) {
    if (!titled) grid.aHeaders.clear();
    const int top = rig.top_of(3);
    const Capture before = rig.repainted();
    // Column 1 fills 60 pixels, the last of them its grid line at 59. With one frozen column and
    // position 3, column 1 + 3 = 4 follows at 60.
    ASSERT_NE(before.at(59, top), grid.nClrBackFocus);
    ASSERT_EQ(before.at(60, top), grid.nClrBackFocus);

    RECT place{};
    std::vector<RECT> parts;
    edit([&] {
      GetWindowRect(editor().hWnd, &place);
      MapWindowPoints(nullptr, grid.hWnd, reinterpret_cast<POINT*>(&place), 2);
      for (const TControl* control : editor().aControls) parts.push_back(control->GetCoors());
      press_key(VK_ESCAPE);
    });
    // One pixel inside the cell: 60 + 1 = 61 to 60 + 90 = 150. The parts overlap by a pixel and
    // reach one beyond the 89 pixels of the editor.
    EXPECT_THAT(place, FieldsAre(61, top + 1, 150, top + 16));
    EXPECT_THAT(parts,
                ElementsAre(FieldsAre(-1, 0, 60, 15), FieldsAre(59, -1, 75, 15), FieldsAre(74, -1, 90, 15)));
  }
}

}  // namespace
}  // namespace voltarix::test
