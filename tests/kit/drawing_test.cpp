/*
 * Draws on small canvases and compares them with sketches of one character per pixel, which shows
 * exactly which rows and columns a call covers. The tests also check that pens, fonts and colours
 * do not stay behind in the device context.
 */
#include "kit/drawing.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/support/canvas.h"

namespace voltarix::test {
namespace {

TEST(Drawing, GradientBandsRunBetweenTheirColoursAndTheLastReachesTheBottom) {
  const Canvas canvas(4, 9);
  // Rows 1 to 7 are seven, so 3/7 gives the first band three. The second would get less than one
  // row, but as the last band it takes the remaining four.
  const std::array<GradientBand, 2> bands{{{3.0 / 7, kRed, kBlue}, {0.1, kGreen, kBlack}}};
  GRADIENTFILL(canvas.dc(), 1, 1, 7, 3, bands);
  EXPECT_EQ(canvas.sketch(),
            (Sketch{"....", ".rr.", ".??.", ".bb.", ".gg.", ".??.", ".??.", ".##.", "...."}));
  EXPECT_LE(color_distance(canvas.at(2, 1), RGB(128, 0, 128)), 1);
}

TEST(Drawing, FramesLieOnTheirRowsAndColumns) {
  const Canvas canvas(9, 4, kGreen);
  SetBkColor(canvas.dc(), kBlue);
  // The top edge at row -1 falls off the canvas; the sides and the bottom at row 2 remain.
  WNDBOX(canvas.dc(), -1, 0, 2, 3);
  WNDBOXRAISED(canvas.dc(), 1, 5, 3, 8);
  EXPECT_EQ(canvas.sketch(), (Sketch{"#gg#ggggg", "#gg#g...?", "####g.gg?", "ggggg????"}));
  EXPECT_EQ(canvas.at(3, 8), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetBkColor(canvas.dc()), kBlue);
}

TEST(Drawing, APenServesOneFigureOnly) {
  const Canvas canvas(5, 4);
  const OwnedPen red(CreatePen(PS_SOLID, 1, kRed));
  MoveToEx(canvas.dc(), 0, 0, nullptr);
  // Column first, unlike RECTANGLE, which takes the row first.
  LINETO(canvas.dc(), 2, 0, red.get());
  RECTANGLE(canvas.dc(), 1, 0, 4, 4, red.get());
  // Goes on from column 2 in the context's own pen; had red stayed selected, columns 2 and 3 would
  // be red.
  LINETO(canvas.dc(), 4, 0, nullptr);
  EXPECT_EQ(canvas.sketch(), (Sketch{"rr##.", "rrrr.", "r..r.", "rrrr."}));
}

TEST(Drawing, TextIsMeasuredInTheGivenFontOnly) {
  const Canvas canvas(1, 1);
  const int own_height = GETTEXTHEIGHT(canvas.dc());
  const OwnedFont font(CreateFontA(50, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Liberation Mono"));
  EXPECT_EQ(GETTEXTHEIGHT(canvas.dc(), font.get()), 50);
  EXPECT_EQ(GETTEXTWIDTH(nullptr, "abc", font.get()), 60);
  EXPECT_EQ(GETTEXTHEIGHT(canvas.dc()), own_height);
}

}  // namespace
}  // namespace voltarix::test
