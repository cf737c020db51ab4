/*
 * Paints a real grid and checks the result pixel by pixel. Most tests search a capture for the box
 * around one colour, or compare two captures so that only the effect of one change is left. The
 * rig's repainted() refreshes the grid first, while picture() is used where the grid must have
 * updated itself. Coordinates count from 0 and the ends of a box are inclusive. With a header, the
 * first row starts at 17; without one, at 0.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "tests/controls/browse_rig.h"
#include "tests/support/canvas.h"
#include "tests/support/handle_counts.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kYellow = RGB(255, 255, 0);

/// The first and last column and row that hold a wanted pixel.
struct Box {
  // The first pixel found replaces all four through min and max. A search without a match returns
  // them as they are, with right and bottom at -1.
  int left = INT_MAX;
  int top = INT_MAX;
  int right = -1;
  int bottom = -1;
};

Box box_where(const Capture& picture, const std::function<bool(int x, int y)>& wanted) {
  Box box;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (!wanted(x, y)) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
  }
  return box;
}

Box box_of(const Capture& picture, COLORREF color) {
  return box_where(picture, [&](int x, int y) { return picture.at(x, y) == color; });
}

/// Where two pictures differ.
Box box_of_change(const Capture& before, const Capture& after) {
  return box_where(after, [&](int x, int y) { return after.at(x, y) != before.at(x, y); });
}

/// Three empty rows of two columns, 40 and 60 pixels wide; the selection is blue.
class BrowsePaint : public testing::Test {
 protected:
  BrowsePaint() { grid.nClrBackFocus = kBlue; }

  /// What `cells` change in the second row.
  Box ink_of(const BrowseLine& cells) {
    // The blank capture comes first, so header, lines and selection cancel out and only the new
    // content differs.
    second_row.clear();
    const Capture blank = rig.repainted();
    second_row = cells;
    return box_of_change(blank, rig.repainted());
  }

  // Declared before the rig, because the grid's line block reads it and may do so while the rig is
  // being built.
  BrowseLine second_row;
  BrowseRig rig{SourceKind::kArray,
                3,
                {.bLine = [this](TWBrowse& browse) { return browse.nAt == 2 ? second_row : BrowseLine(); },
                 .aHeaders = {" ", " "},
                 .aColSizes = {40, 60}}};
  TWBrowse& grid = *rig.grid;
};

TEST_F(BrowsePaint, CellsAndGridLinesLieOnTheirPixels) {
  const COLORREF line = GetSysColor(COLOR_BTNSHADOW);
  grid.lCellColor = true;
  grid.nClrPane = [](int column, int row) { return row != 2 ? kWhite : column == 1 ? kRed : kGreen; };
  for (const int top : {17, 0}) {
    SCOPED_TRACE(top);
    if (top == 0) grid.aHeaders.clear();
    const Capture seen = rig.repainted();
    // Row 1 is selected and its blue hides the white of the block. It spans 0 to 98, as the last
    // of the 100 pixels is a grid line, and 15 of the row's 16 lines.
    EXPECT_THAT(box_of(seen, kBlue), FieldsAre(0, top, 98, top + 14));
    EXPECT_THAT(box_of(seen, kRed), FieldsAre(0, top + 16, 38, top + 30));
    EXPECT_THAT(box_of(seen, kGreen), FieldsAre(40, top + 16, 98, top + 30));
    // The edges of the header titles have the same colour, so pixels above the first row are not
    // counted.
    const auto is_line = [&](int x, int y) { return y >= top && seen.at(x, y) == line; };
    // Three rows of 16 end at top + 47, where the last line lies.
    EXPECT_THAT(box_where(seen, is_line), FieldsAre(0, top, 99, top + 47));
    for (const int y : {top + 15, top + 31, top + 47}) EXPECT_TRUE(is_line(20, y)) << y;
    EXPECT_TRUE(is_line(39, top + 5)) << "the selection leaves the lines alone";
  }

  grid.lCellLines = false;
  const Capture unlined = rig.repainted();
  EXPECT_EQ(unlined.count(line), 0);
  // Without lines the fill also covers pixels 39 and 99, so it is the full 100 wide.
  EXPECT_EQ(unlined.count(kBlue), 100 * 15) << "the selection is one bar";
}

TEST_F(BrowsePaint, TheHeaderIsAGradientWithRaisedTitlesAndAnOrderMarker) {
  const Capture seen = rig.repainted();
  // At x = 200, to the right of both columns, the bare gradient shows without titles or edges.
  EXPECT_LE(color_distance(seen.at(200, 0), RGB(219, 230, 244)), 3);
  EXPECT_LE(color_distance(seen.at(200, 15), RGB(231, 242, 255)), 4);
  EXPECT_EQ(seen.at(200, 16), GetSysColor(COLOR_WINDOW));
  EXPECT_THAT(box_of(seen, kBlack), FieldsAre(0, 0, 99, 16));
  EXPECT_EQ(seen.at(39, 8), kBlack);
  // A title is light at its left and top and dark at its right and bottom, with a black line after
  // it at 39 and 99.
  EXPECT_EQ(seen.at(40, 8), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(seen.at(60, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(seen.at(98, 8), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(seen.at(60, 15), GetSysColor(COLOR_BTNSHADOW));

  grid.nColOrder = 2;
  grid.DrawHeader();
  // Only the header was drawn again, so a full repaint here would hide a DrawHeader() that does
  // nothing.
  const Capture marked = rig.picture();
  EXPECT_THAT(box_of_change(seen, marked), FieldsAre(89, 4, 95, 10));
  EXPECT_EQ(marked.at(92, 4), kGrey);

  grid.aHeaders[1] = "   H";
  grid.nClrForeHead = [] { return kRed; };
  const Capture titled = rig.repainted();
  EXPECT_NEAR(box_of_change(marked, titled).left, 42, 1) << "a title loses its blanks";
  EXPECT_GT(titled.count(kRed), 0);
}

TEST_F(BrowsePaint, TextsAreJustifiedInsideTheirCell) {
  const auto ink_with = [&](Justify justify, const std::string& text) {
    grid.aJustify[1] = justify;
    return ink_of({"", text});
  };
  // Texts keep two pixels from the fill of the cell, which runs from 40 to 98: hence 42 on the
  // left and 96 on the right.
  EXPECT_NEAR(ink_with(Justify::kLeft, "H").left, 42, 1);
  // Leading blanks push a left-justified cell text to the right, unlike those of a title; trailing
  // blanks don't count in the right and centred cases.
  EXPECT_GT(ink_with(Justify::kLeft, "   H").left, 48);
  EXPECT_NEAR(ink_with(Justify::kRight, "H   ").right, 96, 1);
  const Box centered = ink_with(Justify::kCenter, "H      ");
  EXPECT_NEAR(centered.left + centered.right, 42 + 96, 2);
  // A single line is cut at the margin, while wrapping breaks at the blank and leaves just "HHH"
  // beside the edge.
  EXPECT_EQ(ink_with(Justify::kLeft, "HHH HHHHHHHHHHHH").right, 96);
  EXPECT_LT(ink_with(Justify::kWrap, "HHH HHHHHHHHHHHH").right, 75);
  // An ampersand is drawn as a character of its own, not taken as the mark of a shortcut.
  EXPECT_GT(ink_with(Justify::kLeft, "&H").right, ink_with(Justify::kLeft, "H").right + 4);

  const int plain_right = ink_of({"", "HH"}).right;
  const int first_right = ink_of({"HH"}).right;
  // The larger font is for column 2 alone; an empty TFont leaves column 1 as it was.
  grid.bFont = [](int column) { return column == 2 ? TFont("Arial", 0, -20) : TFont(); };
  EXPECT_GT(ink_of({"", "HH"}).right, plain_right);
  EXPECT_EQ(ink_of({"HH"}).right, first_right);
}

TEST_F(BrowsePaint, ACellMayBeABitmap) {
  const OwnedBitmap mark = bitmap_of({"rrr", "rrr"});
  grid.aJustify[1] = Justify::kRight;
  // The 3 by 2 bitmap ends at 97, one pixel short of the fill's end, and is centred in the row: 33
  // + (16 - 2) / 2 = 40.
  EXPECT_THAT(ink_of({HBITMAP{}, mark.get()}), FieldsAre(95, 40, 97, 41));
  const OwnedBitmap tall = bitmap_of(Sketch(20, "r"));
  EXPECT_THAT(ink_of({tall.get()}), FieldsAre(1, 33, 1, 47)) << "it stays inside its row";
}

TEST_F(BrowsePaint, TheSelectionIsGreyWithoutTheFocusAndOneCellInCellMode) {
  grid.lCellStyle = true;
  grid.nColAct = 2;
  EXPECT_THAT(box_of(rig.repainted(), kBlue), FieldsAre(40, 17, 98, 31));
  SetFocus(nullptr);
  // Read without a refresh, so the grid must repaint itself when the focus goes and when it
  // returns.
  EXPECT_EQ(rig.picture().at(60, 20), kGrey);
  grid.SetFocus();
  EXPECT_EQ(rig.picture().at(60, 20), kBlue);
}

TEST_F(BrowsePaint, ABackgroundBitmapShowsWhereNoBlockGivesAColour) {
  const OwnedBitmap wallpaper = bitmap_of({"g"});
  grid.hBkgBmp = wallpaper.get();
  const Capture plain = rig.repainted();
  EXPECT_THAT(box_of(plain, kGreen), FieldsAre(0, 17, BrowseRig::kWidth - 22, plain.height - 3));
  // With a wallpaper and no colour block even the selected row shows no blue; the block below
  // brings it back.
  EXPECT_EQ(plain.count(kBlue), 0);

  grid.lCellColor = true;
  // CLR_INVALID means no colour from the block, so the wallpaper stays visible in those cells.
  grid.nClrPane = [](int column, int row) { return column == 2 && row == 3 ? kYellow : CLR_INVALID; };
  const Capture colored = rig.repainted();
  EXPECT_THAT(box_of(colored, kYellow), FieldsAre(40, 49, 98, 63));
  EXPECT_THAT(box_of(colored, kBlue), FieldsAre(0, 17, 98, 31));
  EXPECT_EQ(colored.at(20, 55), kGreen);
}

TEST_F(BrowsePaint, ALastColumnWithoutWidthTakesTheRest) {
  grid.aColSizes = {40, 0};
  EXPECT_EQ(box_of(rig.repainted(), kBlue).right, BrowseRig::kWidth - 23);
  // The width found is written back to the list. 40 + kWidth - 61 ends the columns at kWidth - 21,
  // so the last filled pixel is kWidth - 23.
  EXPECT_THAT(grid.aColSizes, ElementsAre(40, BrowseRig::kWidth - 61));
}

TEST_F(BrowsePaint, ListsOfUnequalLengthsLeaveCellsEmpty) {
  grid.aColSizes = {40, 60, 30, 30};
  EXPECT_LT(ink_of({"H"}).right, 39);
  // Column 4 starts at 40 + 60 + 30 = 130; the two values beyond it have no column and are
  // dropped.
  EXPECT_GT(ink_of({"", "", "", "H", "more", "more"}).left, 130);

  // With no columns left, moving in cell mode must still work and the whole picture is plain
  // window colour.
  grid.aColSizes.clear();
  grid.lCellStyle = true;
  grid.GoRight();
  grid.GoDown();
  const Capture bare = rig.repainted();
  EXPECT_EQ(bare.count(GetSysColor(COLOR_WINDOW)), bare.width * bare.height);
}

TEST_F(BrowsePaint, AOneRowMoveReadsTwoRowsAndLeaksNothing) {
  grid.nColOrder = 1;
  grid.bFont = [](int) { return TFont("Arial"); };
  // Long enough that 30 moves from the first row never reach the end.
  rig.array.resize(100);
  rig.repainted();
  const HandleCounts handles = handle_counts();
  int reads = 0;
  grid.bLine = [&](TWBrowse&) { return BrowseLine{std::to_string(++reads)}; };
  for (int move = 0; move < 30; ++move) grid.GoDown();
  rig.picture();
  // Each move reads the row it leaves and the row it enters, even once the grid has to scroll. The
  // full repaint comes after this count because it reads all visible rows.
  EXPECT_EQ(reads, 2 * 30);
  rig.repainted();
  EXPECT_EQ(handle_counts(), handles);
}

}  // namespace
}  // namespace voltarix::test
