// A user who presses, turns, clicks and drags at random, with the real keyboard and mouse.

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <random>
#include <tuple>

#include "kit/message_loop.h"
#include "tests/controls/browse_rig.h"
#include "tests/support/canvas.h"
#include "tests/support/input.h"

namespace voltarix::test {
namespace {

enum class Look { kRows, kCells, kBareList, kWallpaper };

constexpr int kSteps = 100;
constexpr int kRoom = BrowseRig::kRoom;

// Each step performs one random action and then compares the source, both scroll bars, the last
// reported row and the picture. The row an action should reach is worked out apart from the grid,
// except after a vertical drag.
class RandomUser : public testing::TestWithParam<std::tuple<SourceKind, Look>> {
 protected:
  RandomUser() {
    if (look == Look::kCells) {
      grid.lCellStyle = true;
      grid.nFreeze = 1;
    }
    grid.lCellLines = look != Look::kBareList;
    if (look == Look::kWallpaper) grid.hBkgBmp = wallpaper.get();
    // Gives each row a colour that encodes its number, so check_picture() can read the rows back
    // from the pixels.
    if (is_numbered()) rig.color_rows_by_number();
    grid.bChange = [this](TWBrowse&) { told = rig.current(); };
    grid.Stabilize();
  }

  BrowseOptions options() const {
    // The third column is hidden by its width of 1, so the horizontal moves have to pass over it.
    BrowseOptions result{.aColSizes = {50, 70, 1, 120, 90, 60}};
    if (look != Look::kBareList) result.aHeaders = {"A", "B", "C", "D", "E", "F"};
    return result;
  }

  bool is_numbered() const { return look == Look::kRows || look == Look::kCells; }
  // Both ends are included: pick(0, 3) gives 0, 1, 2 or 3.
  int pick(int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); }

  // Each action returns the row that it should lead to, before the ends of the source are considered.

  int press_some_key() {
    // Home and End use the whole row count as their distance; act() clamps the overshoot to the
    // first or last row.
    const std::array<std::pair<int, int>, 8> keys = {{{VK_UP, -1},
                                                      {VK_DOWN, 1},
                                                      {VK_PRIOR, -kRoom},
                                                      {VK_NEXT, kRoom},
                                                      {VK_HOME, -rows},
                                                      {VK_END, rows},
                                                      {VK_LEFT, 0},
                                                      {VK_RIGHT, 0}}};
    const auto [key, distance] = keys[pick(0, 7)];
    const int times = pick(1, std::abs(distance) == 1 ? kRoom : 2);
    for (int time = 0; time < times; ++time) press_key(key);
    // Holds only while the presses still wait in the queue, since the row read here must be the
    // old one; act() handles them afterwards. Three presses of Down at row 10 give 13.
    return rig.current() + times * distance;
  }

  int turn_the_wheel() {
    const int notches = pick(0, 1) == 0 ? pick(1, 3) : -pick(1, 3);
    turn_wheel(grid.hWnd, notches);
    // One turn moves one row, however many notches it has.
    return rig.current() + (notches > 0 ? -1 : 1);
  }

  int click_a_row() {
    // One more than the whole rows, to hit the partial row at the bottom. The rig leaves half a
    // row there, so an offset of up to 6 pixels still lands on it.
    const int screen_row = pick(1, kRoom + 1);
    const int y = rig.top_of(screen_row) + pick(0, 6);
    const int x = pick(1, 270);
    if (pick(0, 3) == 0) {
      right_click(grid.hWnd, y, x);
    } else {
      click(grid.hWnd, y, x);
    }
    // With row 20 on screen row 4, a click on screen row 6 means 20 - 4 + 6 = 22. A click outside
    // the columns or below the last row moves nothing.
    const int target = rig.current() - grid.nRowPos + screen_row;
    return grid.nAtCol(x) > 0 && target <= rows ? target : rig.current();
  }

  void drag_a_thumb(bool vertical) {
    SCROLLBARINFO bar{.cbSize = sizeof(SCROLLBARINFO)};
    GetScrollBarInfo(grid.hWnd, vertical ? OBJID_VSCROLL : OBJID_HSCROLL, &bar);
    const RECT client = grid.GetCliRect();
    const auto on_bar = [&](int along) {
      // The bars lie outside the client area, so 8 pixels past its edge is a point on the bar.
      return vertical ? POINT{client.right + 8, along} : POINT{along, client.bottom + 8};
    };
    drag(grid.hWnd, on_bar(bar.xyThumbTop + 4), on_bar(pick(0, vertical ? client.bottom : client.right)));
  }

  void act() {
    const int before = rig.current();
    const int action = pick(0, 9);
    std::optional<int> expected = before;
    if (action < 4) expected = press_some_key();
    if (action == 4) expected = turn_the_wheel();
    if (action == 5 || action == 6) expected = click_a_row();
    // Where a vertical drag ends isn't predicted. Action 9 drags the horizontal bar and keeps the
    // expectation that the row stays.
    if (action == 7 || action == 8) expected.reset();
    if (action >= 7) drag_a_thumb(action != 9);
    SYSREFRESH();
    if (expected) {
      ASSERT_EQ(rig.current(), std::clamp(*expected, 1, rows)) << "action " << action;
    } else if (rig.current() != before) {
      ++drags_that_moved;
    }
  }

  void check_positions() const {
    const int position = rig.current();
    ASSERT_EQ(grid.oVScroll->GetPos(), position);
    ASSERT_EQ(GetScrollPos(grid.hWnd, SB_VERT), position);
    ASSERT_EQ(told, position);
    // A row can't stand lower on the screen than its own number, or there would be a gap above the
    // first one.
    ASSERT_THAT(grid.nRowPos, testing::AllOf(testing::Ge(1), testing::Le(std::min(position, kRoom))));
    ASSERT_EQ(GetScrollPos(grid.hWnd, SB_HORZ), grid.lCellStyle ? grid.nColAct : grid.nColPos);
  }

  void check_picture() const {
    if (is_numbered()) {
      std::vector<int> expected;
      // The number in the top row; with row 20 on screen row 4 it is 17.
      const int first = rig.current() - grid.nRowPos + 1;
      for (int number = first; number < first + kRoom && number <= rows; ++number) {
        // The colour is read at the left edge, where the selection hides the number and yields 0.
        // In cell mode that happens only while column 1 is active.
        const bool selected = number == rig.current() && (!grid.lCellStyle || grid.nColAct == 1);
        expected.push_back(selected ? 0 : number);
      }
      ASSERT_EQ(rig.numbers_shown(), expected);
    }
    // Taken before the full repaint, so it shows what the partial updates of all steps have built
    // up.
    const Capture built_up = rig.picture();
    ASSERT_TRUE(built_up == rig.repainted()) << "a full repaint changed the picture";
  }

  // The order of the members matters: options() reads look while the rig is built, and the
  // wallpaper is destroyed after the grid that paints with it.
  const Look look = std::get<Look>(GetParam());
  const int rows = look == Look::kBareList ? 7 : look == Look::kCells ? 14 : 57;
  const OwnedBitmap wallpaper = bitmap_of({"rg", "b."});
  BrowseRig rig{std::get<SourceKind>(GetParam()), rows, options()};
  TWBrowse& grid = *rig.grid;
  // Each pair of source and look has its own fixed seed, so a failing step can be repeated.
  std::mt19937 random{static_cast<unsigned>(std::get<SourceKind>(GetParam())) * 10 +
                      static_cast<unsigned>(look)};
  // No row has number 0, so a report must have arrived by the first check, even if the first
  // action moves nothing.
  int told = 0;
  int drags_that_moved = 0;
};

TEST_P(RandomUser, NeverPutsRowScrollBarAndPictureOutOfStep) {
  for (int step = 0; step < kSteps; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    // An ASSERT in a helper leaves only that helper; this wrapper is what ends the test.
    ASSERT_NO_FATAL_FAILURE(act());
    ASSERT_NO_FATAL_FAILURE(check_positions());
    ASSERT_NO_FATAL_FAILURE(check_picture());
  }
  // Guards against drags that miss the thumb and so test nothing.
  EXPECT_GT(drags_that_moved, 5);
}

std::string case_name(const testing::TestParamInfo<RandomUser::ParamType>& info) {
  // Indexed by the value of Look, so both lists must keep the same order.
  constexpr std::array kLooks = {"Rows", "Cells", "BareList", "Wallpaper"};
  return name_of(std::get<SourceKind>(info.param)) + kLooks.at(static_cast<int>(std::get<Look>(info.param)));
}

INSTANTIATE_TEST_SUITE_P(
    Browse, RandomUser,
    testing::Combine(testing::Values(SourceKind::kTable, SourceKind::kArray, SourceKind::kRecordset),
                     testing::Values(Look::kRows, Look::kCells, Look::kBareList, Look::kWallpaper)),
    case_name);

}  // namespace
}  // namespace voltarix::test
