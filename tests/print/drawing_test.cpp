/*
 * Places text, lines, rectangles and images on a page and checks where the ink lands. Some tests
 * pass a drawing function to `printed` and read words or pixels back from the finished job. Others
 * use `recorded`, which yields the metafile records of one type, to see the raw parameters or to
 * learn which calls were passed on at all. Positions are given row first, and rectangles run top,
 * left, bottom, right.
 */
#include <array>
#include <span>

#include "tests/print/print_fixture.h"
#include "tests/support/canvas.h"
#include "tests/support/host_shell.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

using Drawing = PrintTest;

// The slack is for JPEG, which is lossy, and for edges softened by stretching; exact comparison
// would fail on them.
MATCHER_P(IsNearColor, expected, "") { return color_distance(arg, expected) <= 8; }

/// 64 x 32 pixels: red in the top left quarter and blue in the bottom right one; the rest is left untouched.
void make_image(const std::string& file, const std::string& device) {
  // PostScript counts y from the bottom, so the red rectangle at y 16 to 32 is the upper half of
  // the image. The coloured quarters touch opposite corners, so the bounds of the ink are those of
  // the whole image.
  host_shell("gs -q -sDEVICE=" + device + " -g64x32 -o " + host_path(file) +
             " -c '1 0 0 setrgbcolor 0 16 32 16 rectfill 0 0 1 setrgbcolor 32 0 32 16 rectfill showpage'");
}

TEST_F(Drawing, SayAlignsOnAPointOrInABox) {
  const SpooledJob job = printed([](TPrinter& oPrn, const TFont& oFont) {
    PRINTTXT({"pen"}, {.lCenter = true, .oPrn = oPrn, .oFont = oFont});
    // Without a width the point itself is the anchor: "ri", 120 pixels wide, ends at 500 and
    // starts at 380. With 300 the anchor moves within the box: it ends at 800 and starts at 680.
    for (const std::optional<double> nWidth : {std::optional<double>(), std::optional(300.0)}) {
      oPrn.Say(1000.9, 500.9, "le", oFont, {.nWidth = nWidth});
      oPrn.Say(1200, 500, "ri", oFont, {.nWidth = nWidth, .nPad = Pad::kRight});
      oPrn.Say(1400, 500, "ce", oFont, {.nWidth = nWidth, .nPad = Pad::kCenter});
    }
    // The expected numbers fit 236.67 pixels to the centimetre, less 100 on each axis: 1 cm gives
    // 136 and 10 cm gives 2266. The box of the second text ends at 11 cm, or 2503, and two letters
    // take off 120.
    oPrn.CmSay(1, 1, "cm", oFont);
    oPrn.CmSay(10, 1, "cm", oFont, {.nWidth = 10, .nPad = Pad::kRight});
  });
  EXPECT_THAT(job.page(1).words,
              ElementsAre(testing::_, word_at(1000, 500, "le"), word_at(1200, 380, "ri"),
                          word_at(1400, 440, "ce"), word_at(1000, 500, "le"), word_at(1200, 680, "ri"),
                          word_at(1400, 590, "ce"), word_at(136, 136, "cm"), word_at(2266, 2383, "cm")));
}

TEST_F(Drawing, ABoxClipsTextOnEverySide) {
  const auto records = recorded(META_EXTTEXTOUT, [](TPrinter& oPrn, const TFont& oFont) {
    oPrn.Say(100, 500, "xy", oFont, {.nWidth = 300, .nPad = Pad::kRight});
  });
  ASSERT_THAT(records, SizeIs(1));
  // The record holds y, x, length, options and then the clip as left, top, right, bottom. x is the
  // right end of the box, 500 + 300, because the device does the aligning; the clip is 3 pixels
  // wider on the left and 2 on the right.
  EXPECT_THAT(std::span(records[0].parameters).first(8),
              ElementsAre(100, 800, 2, ETO_CLIPPED, 497, 100, 802, 250));
}

TEST_F(Drawing, LinesBoxesAndFilledRectangles) {
  const OwnedPen red(CreatePen(PS_SOLID, 9, kRed));
  const SpooledJob job = printed([&](TPrinter& oPrn, const TFont&) {
    // Fractions are cut off, not rounded: 10.9 has to give row 10.
    oPrn.FillRect({10.9, 12, 20, 30}, TBrush(kBlack));
    oPrn.FillRect({40, 10, 50, 20}, TBrush());
    // Filled before the box is drawn around it, so a box that painted its inside would cover the
    // blue.
    oPrn.FillRect({140, 240, 160, 260}, TBrush(kBlue));
    oPrn.Box(100, 200, 200, 400, red.get());
    oPrn.Line(300, 100, 400, 300, red.get());
    oPrn.Line(450, 100, 450, 300);
  });
  EXPECT_EQ(job.pixels(1, {.bottom = 60, .right = 60}).ink(), (Area{10, 12, 20, 30}));

  const PagePixels pixels = job.pixels(1, {.bottom = 500, .right = 500});
  EXPECT_EQ(pixels.at(100, 300), kRed);
  EXPECT_EQ(pixels.at(150, 399), kRed);
  EXPECT_EQ(pixels.at(150, 250), kBlue) << "the box leaves its inside alone";
  EXPECT_EQ(pixels.at(350, 200), kRed);
  EXPECT_EQ(pixels.at(350, 120), kWhite);
  // A horizontal line with the default pen may fall on either side of its coordinate, so one black
  // pixel of the two is enough.
  EXPECT_THAT((std::array{pixels.at(449, 200), pixels.at(450, 200)}), testing::Contains(kBlack));
}

// A long job would otherwise spool all that the device then clips away. Each text is named for where it is.
TEST_F(Drawing, LeavesOutTextAndDotsThatLieWhollyOffThePaper) {
  constexpr int kBottom = kPage600.bottom;
  constexpr int kRight = kPage600.right;
  const auto draw = [](TPrinter& oPrn, const TFont& oFont) {
    settings().margin = 0;
    oPrn.Say(-300, 100, "above", oFont);
    oPrn.Say(-90, 100, "top", oFont);
    oPrn.Say(-20, 100, "own", TFont("Courier", 0, 0));  // Of a size that only the device knows.
    oPrn.Say(kBottom + 150, 100, "below", oFont);
    oPrn.Say(kBottom - 10, 100, "bottom", oFont);
    // Four letters of 60 pixels end at -360, still off the paper, whereas "west" runs from -200 to
    // 40 and must stay.
    oPrn.Say(100, -600, "left", oFont);
    oPrn.Say(200, -200, "flush", oFont, {.nPad = Pad::kRight});
    oPrn.Say(300, -200, "west", oFont);
    oPrn.Say(100, kRight + 150, "right", oFont);
    oPrn.Say(200, kRight - 10, "east", oFont);
    // With a width it is the box that counts: this one starts beyond the right edge, and the next
    // one ends exactly on it.
    oPrn.Say(300, kRight + 10, "boxed", oFont, {.nWidth = 300});
    oPrn.Say(400, kRight - 300, "box", oFont, {.nWidth = 300, .nPad = Pad::kRight});
    SETPROW(kBottom + 150);
    PRINTTXT({"deep"}, {.nCol = 10, .oPrn = oPrn, .oFont = oFont});
    SETPROW(1000);
    PRINTTXT({"far"}, {.nCol = 85, .oPrn = oPrn, .oFont = oFont});
    // Aligned right, the text ends at column -19, so it lies wholly to the left.
    PRINTTXT({"back"}, {.nCol = -20, .lRight = true, .nLen = 1, .oPrn = oPrn, .oFont = oFont});
    PRINTTXT({"centre"}, {.nCol = 40, .lCenter = true, .oPrn = oPrn, .oFont = oFont});
    print_line_of_any_length(std::string(5000, 'x'), {.nCol = 90, .oPrn = oPrn, .oFont = oFont});
    SETPROW(kBottom + 150);
    print_line_of_any_length(std::string(5000, 'y'), {.oPrn = oPrn, .oFont = oFont});

    const TBrush black(kBlack);
    // These go in pairs, one for each edge: the first rectangle only touches the edge and is
    // dropped, the second reaches one pixel inside and is kept.
    for (const PageRect& dot : {PageRect{-10, 100, 0, 110},
                                {-9, 200, 1, 210},
                                {kBottom, 100, kBottom + 9, 110},
                                {kBottom - 1, 200, kBottom + 8, 210},
                                {100, -10, 110, 0},
                                {200, -9, 210, 1},
                                {100, kRight, 110, kRight + 9},
                                {200, kRight - 1, 210, kRight + 8}}) {
      oPrn.FillRect(dot, black);
    }
  };
  std::vector<std::string> texts;
  for (const MetafileRecord& record : recorded(META_EXTTEXTOUT, draw)) {
    // Cut short so that a stray line of 5000 letters would not flood the failure message.
    texts.push_back(record.text().substr(0, 9));
  }
  std::erase(texts, "");
  EXPECT_THAT(texts, ElementsAre("top", "own", "bottom", "west", "east", "box", "centre"));
  // Top and left are the last two parameters.
  std::vector<std::pair<int, int>> fills;
  for (const MetafileRecord& record : recorded(META_PATBLT, draw)) {
    fills.emplace_back(record.parameters.at(4), record.parameters.at(5));
  }
  EXPECT_THAT(fills, ElementsAre(std::pair(-9, 200), std::pair(kBottom - 1, 200), std::pair(200, -9),
                                 std::pair(200, kRight - 1)));
}

// A line left off the paper moves the pen as the device would, so that a continuation lands where it did.
TEST_F(Drawing, ALineLeftOutLeavesThePenWhereItsEndWouldBe) {
  const SpooledJob job = printed([](TPrinter& oPrn, const TFont& oFont) {
    settings().margin = 0;
    SETPROW(1000);
    PRINTTXT({"gone"}, {.nCol = -20, .oPrn = oPrn, .oFont = oFont});
    // Column 0 means "go on from the pen", not the left edge.
    PRINTTXT({std::string(30, '-'), "here"}, {.nCol = 0, .oPrn = oPrn, .oFont = oFont});
    PRINTTXT({"went"}, {.nCol = 90, .lRight = true, .nLen = 5, .oPrn = oPrn, .oFont = oFont});
    PRINTTXT({"there", std::string(30, '-')}, {.nCol = 0, .oPrn = oPrn, .oFont = oFont});
  });
  // 4 letters of "gone", 30 dashes and the blank that joins two items make 35 characters.
  EXPECT_EQ(job.page(1).word("here").left, column_x(-20) + 35 * kCharacterWidth);
  // The continuation keeps the right alignment of "went", so it grows leftwards from where that
  // text began: 4 letters, then 36 characters of its own.
  EXPECT_EQ(job.page(1).word("there").left, column_x(95) - 4 * kCharacterWidth - 36 * kCharacterWidth);
}

TEST_F(Drawing, ImagesAreStretchedOrKeepTheirSize) {
  make_image("A.BMP", "bmp16m");
  make_image("B.PNG", "png16m");
  make_image("C.JPG", "jpeg");
  put_file("D.PNG", "not an image");
  const SpooledJob job = printed([](TPrinter& oPrn, const TFont&) {
    oPrn.SayBitmap(100, 200, "A.BMP", {.nWidth = 400, .nHeight = 100});
    // A width without a height does not stretch: the image keeps its 64 x 32 pixels, as the area
    // ending at 332, 264 shows.
    oPrn.SayImage(300, 200, "B.PNG", {.nWidth = 400});
    oPrn.SayImage(500, 200, "C.JPG", {.nWidth = 400, .nHeight = 100});
    oPrn.SayImage(700, 200, "D.PNG");
    oPrn.SayImage(700, 200, "MISSING.PNG");
  });
  EXPECT_EQ(job.pixels(1, {0, 0, 250, 700}).ink(), (Area{100, 200, 200, 600}));
  EXPECT_EQ(job.pixels(1, {250, 0, 450, 700}).ink(), (Area{300, 200, 332, 264}));
  // An unreadable file and a missing one both draw nothing, and the job still completes.
  EXPECT_EQ(job.pixels(1, {650, 0, 800, 700}).ink(), std::nullopt);
  const PagePixels pixels = job.pixels(1, {.bottom = 650, .right = 700});
  for (const int top : {100, 500}) {
    EXPECT_THAT(pixels.at(top + 20, 300), IsNearColor(kRed));
    EXPECT_THAT(pixels.at(top + 80, 500), IsNearColor(kBlue));
  }
}

TEST_F(Drawing, AnImageWithAlphaIsBlendedAgainstWhiteWhereTheTargetCannotBlend) {
  make_image("A.PNG", "pngalpha");
  const auto draw = [](TPrinter& oPrn, const TFont&) {
    oPrn.SayImage(100, 200, "A.PNG", {.nWidth = 400, .nHeight = 100});
    oPrn.SayImage(300, 200, "A.PNG");
  };
  const SpooledJob job = printed(draw);
  const PagePixels stretched = job.pixels(1, {0, 0, 250, 700});
  EXPECT_EQ(stretched.ink(), (Area{100, 200, 200, 600}));
  EXPECT_THAT(stretched.at(120, 300), IsNearColor(RGB(255, 35, 35)));
  // This is the top right quarter, which the image leaves transparent, so the paper shows through.
  EXPECT_EQ(stretched.at(120, 500), kWhite);
  EXPECT_EQ(job.pixels(1, {250, 0, 450, 700}).ink(), (Area{300, 200, 332, 264}));

  // A metafile of this kind has no record for alpha blending, so both images must arrive as plain
  // stretched bitmaps.
  EXPECT_THAT(recorded(META_STRETCHDIB, draw), SizeIs(2));
}

}  // namespace
}  // namespace voltarix::test
