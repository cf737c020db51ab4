/*
 * Checks the pixel arithmetic of a grid on plain numbers, with no window. Rows and columns count
 * from 1, and 0 stands for a place that belongs to none. ColumnLayout lays out the frozen columns
 * first and then the scrolled ones, and hit testing, visibility, scrolling and the bounds of the
 * editor must all fit that one walk. Fixed cases pin the edges, and a random test holds the
 * answers against each other.
 */
#include "controls/browse_geometry.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>

namespace voltarix::browse {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

constexpr RowLayout kWithHeader{.text_height = 15, .has_header = true};
constexpr RowLayout kBare{.text_height = 15, .has_header = false};

std::vector<int> drawn_numbers(const ColumnLayout& layout) {
  std::vector<int> numbers;
  for (const PlacedColumn& place : layout.drawn()) numbers.push_back(place.column);
  return numbers;
}

TEST(BrowseRows, OnlyWholeRowsCount) {
  EXPECT_EQ(kWithHeader.whole_rows(100), 5);
  // A row takes 15 + 1 = 16 pixels and the header 17, so 17 + 5 * 16 = 97 is the least height with
  // five rows.
  EXPECT_EQ(kWithHeader.whole_rows(97), 5);
  EXPECT_EQ(kWithHeader.whole_rows(96), 4);
  // Less than the header gives no rows, not a negative number.
  EXPECT_EQ(kWithHeader.whole_rows(0), 0);
  EXPECT_EQ(kBare.whole_rows(100), 6);
}

TEST(BrowseRows, EveryFilledPixelBelongsToItsRow) {
  for (const RowLayout& rows : {kWithHeader, kBare}) {
    for (int row = 1; row <= 3; ++row) {
      EXPECT_EQ(rows.row_at(rows.top_line(row) + 1), row);
      EXPECT_EQ(rows.row_at(rows.top_line(row + 1) - 1), row);
    }
  }
  EXPECT_EQ(kWithHeader.row_at(15), 0);
}

TEST(BrowseRows, TheHeightSnapsToWholeRows) {
  EXPECT_EQ(kWithHeader.snapped_height(104, 5, 0), 101);
  // One more pixel tips the rounding to a sixth row, so the result may exceed the height asked
  // for; 117 - 101 is one row of 16.
  EXPECT_EQ(kWithHeader.snapped_height(105, 5, 0), 117);
  // Room for a scroll bar is taken from the rows.
  EXPECT_EQ(kWithHeader.snapped_height(103, 5, 17), 102);
}

TEST(BrowseRows, TheCurrentRowMovesOnlyToCloseAGap) {
  const struct {
    // At position 98 of 100 two rows follow, so row 8 of 10 can stay; at 99 only one follows and
    // the row drops to 9. Position 3 can't lie below row 3, an empty source gives 1, and wishes
    // outside 1 to 10 are clamped.
    int wanted, position, count, room, expected;
  } cases[] = {
      {8, 98, 100, 10, 8}, {8, 99, 100, 10, 9}, {1, 100, 100, 10, 10}, {8, 3, 100, 10, 3},  {1, 4, 5, 10, 4},
      {1, 4, 10, 10, 4},   {7, 1, 0, 10, 1},    {12, 50, 100, 10, 10}, {0, 50, 100, 10, 1},
  };
  for (const auto& [wanted, position, count, room, expected] : cases) {
    EXPECT_EQ(fitted_screen_row(wanted, position, count, room), expected) << position << " of " << count;
  }
}

TEST(BrowseColumns, TheWalkPassesHiddenColumnsAndStopsAtTheVisibleWidth) {
  const int widths[] = {40, 1, 30, 0, -5, 29, 50};
  // Widths of 1 or less are hidden but keep their numbers. An outer width of 121 leaves 100
  // visible, so column 7, due to start at 100, is left out; one pixel more lets it in.
  EXPECT_THAT((ColumnLayout{.widths = widths, .outer_width = 121}.drawn()),
              ElementsAre(FieldsAre(1, 1, 40), FieldsAre(3, 41, 70), FieldsAre(6, 71, 99)));
  EXPECT_THAT(drawn_numbers({.widths = widths, .outer_width = 122}), ElementsAre(1, 3, 6, 7));
}

TEST(BrowseColumns, FrozenColumnsStayWhileTheOthersScroll) {
  int widths[] = {20, 20, 20, 20, 20, 20};
  EXPECT_THAT(drawn_numbers({.widths = widths, .offset = 5, .outer_width = 300}), ElementsAre(5, 6));
  ColumnLayout layout{.widths = widths, .frozen = 2, .offset = 3, .outer_width = 300};
  // The first scrolled column is frozen + offset = 2 + 3 = 5, so the offset counts from the end of
  // the frozen ones.
  EXPECT_THAT(drawn_numbers(layout), ElementsAre(1, 2, 5, 6));
  widths[0] = 1;
  // A hidden column still counts as frozen, so scrolling still starts at 5.
  EXPECT_THAT(drawn_numbers(layout), ElementsAre(2, 5, 6));
  layout.frozen = 1;
  EXPECT_THAT(drawn_numbers(layout), ElementsAre(2, 3, 4, 5, 6)) << "a hidden last frozen column pins all";
}

TEST(BrowseColumns, AGridLineBelongsToTheColumnOnItsRight) {
  const int widths[] = {40, 30};
  const ColumnLayout layout{.widths = widths, .outer_width = 200};
  // Column 1 is placed at 1 to 40, yet its line at 39 already answers for column 2, which runs
  // from 39 to 68.
  for (const auto& [x, column] : {std::pair{0, 0}, {1, 1}, {38, 1}, {39, 2}, {68, 2}, {69, 0}}) {
    EXPECT_EQ(layout.column_at(x), column) << x;
  }
}

TEST(BrowseColumns, AColumnIsBroughtIntoViewByTheLeastShift) {
  const int widths[] = {30, 40, 40, 30, 200, 10};
  const ColumnLayout layout{.widths = widths, .frozen = 1, .offset = 2, .outer_width = 121};
  // A frozen column needs no shift. Offset 2 starts at column 1 + 2 = 3, so showing column 2 takes
  // offset 1.
  EXPECT_EQ(layout.offset_showing(1), 2);
  EXPECT_EQ(layout.offset_showing(2), 1);
  EXPECT_EQ(layout.offset_showing(4), 2) << "it ends exactly at the visible width";
  EXPECT_EQ(layout.offset_showing(5), 4) << "too wide, so it comes first";
  EXPECT_EQ(layout.offset_showing(6), 5);
}

TEST(BrowseColumns, PaintingClicksVisibilityAndTheEditorAgree) {
  // The fixed seed gives the same rounds on each run.
  std::mt19937 random(7);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
  for (int round = 0; round < 2000; ++round) {
    std::vector<int> widths(pick(1, 8));
    // About a quarter of the widths are -1 to 1 and so hidden; the others leave room for the
    // probes at both ends of a column.
    for (int& width : widths) width = pick(0, 3) == 0 ? pick(-1, 1) : pick(10, 90);
    const int count = static_cast<int>(widths.size());
    const ColumnLayout layout{widths, pick(0, count), pick(1, count), pick(60, 300)};
    const std::vector<PlacedColumn> drawn = layout.drawn();

    for (int column = 1; column <= count; ++column) {
      const auto place = std::ranges::find(drawn, column, &PlacedColumn::column);
      const bool whole = place != drawn.end() && place->right <= layout.visible_width();
      // Frozen and hidden columns are left out of the visibility check, which is about scrolled
      // columns that can be seen.
      if (column > layout.frozen && widths[column - 1] > 1) {
        ASSERT_EQ(layout.is_visible(column), whole) << round;
      }
      if (place == drawn.end()) continue;
      ASSERT_EQ(layout.column_at(place->left), column) << round;
      // The pixel at right - 1 would already belong to the next column.
      ASSERT_EQ(layout.column_at(place->right - 2), column) << round;
      ASSERT_EQ(editor_bounds(kBare, layout, 1, column).left, place->left + 1) << round;
    }
  }
}

TEST(BrowseCells, BitmapsAreAlignedWithFractionsDropped) {
  const PlacedColumn cell{.column = 2, .left = 41, .right = 70};
  EXPECT_EQ(bitmap_left(cell, 8, Justify::kLeft), 41);
  EXPECT_EQ(bitmap_left(cell, 8, Justify::kRight), 60);
  // Halfway between the left and right cases: (41 + 60) / 2 = 50.5, cut to 50.
  EXPECT_EQ(bitmap_left(cell, 8, Justify::kCenter), 50);
  EXPECT_EQ(bitmap_left(cell, 8, Justify::kWrap), 50);
  EXPECT_EQ(bitmap_top(kWithHeader, 1, 8), 21);
  // The final sum is cut, not the shift: 17 + (16 - 17) / 2 = 16.5 gives 16, while -0.5 in the
  // bare grid gives 0.
  EXPECT_EQ(bitmap_top(kWithHeader, 1, 17), 16);
  EXPECT_EQ(bitmap_top(kBare, 1, 17), 0);
}

TEST(BrowseCells, TheEditorCoversItsCell) {
  const int widths[] = {60, 80, 200, 50};
  const ColumnLayout layout{.widths = widths, .outer_width = 300};
  // The fields are top, left, width and height. Column 2 is placed at 61, so the editor starts at
  // 62 and is 80 - 1 wide.
  EXPECT_THAT(editor_bounds(kWithHeader, layout, 2, 2), FieldsAre(35, 62, 79, 15));
  EXPECT_THAT(editor_bounds(kBare, layout, 2, 1), FieldsAre(18, 2, 59, 15));
  // One that reaches the edge, the last one and the only one end before the scroll bar.
  EXPECT_THAT(editor_bounds(kBare, layout, 1, 3), FieldsAre(2, 142, 141, 15));
  // Ends where the editor of the case above does: 2 + 281 = 142 + 141 = 283.
  EXPECT_EQ(editor_bounds(kBare, {.widths = widths, .offset = 4, .outer_width = 300}, 1, 4).width, 281);
  EXPECT_EQ(editor_bounds(kBare, {.widths = {widths, 1}, .outer_width = 300}, 1, 1).width, 278);
  // A column that has scrolled away, and one too narrow for the buttons, can still be edited.
  EXPECT_THAT(editor_bounds(kBare, {.widths = widths, .offset = 3, .outer_width = 300}, 1, 2),
              FieldsAre(2, 2, 79, 15));
  const int narrow[] = {12, 50};
  EXPECT_GT(editor_bounds(kBare, {.widths = narrow, .outer_width = 300}, 1, 1).width, kEditorButtonsWidth);
}

}  // namespace
}  // namespace voltarix::browse
