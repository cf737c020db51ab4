/*
 * Prints lines through `PRINTTXT` and its helpers, and checks the grid of rows and columns,
 * alignment, clipping, justification, colours and character conversion. The row, the line feed and
 * the margin are shared state outside the printer, so the order of calls matters: a call without a
 * column starts a new line, one with a column stays on the row, and column 0 goes on from the
 * device's pen. Results are read from the printed job, or from metafile records where the page
 * would look the same.
 */
#include <array>
#include <numeric>

#include "runtime/date.h"
#include "tests/print/print_fixture.h"
#include "tests/support/canvas.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;
using testing::Field;

// The library's start-up sets a margin of 5 columns.
using LinePrinter = PrintTest;

// Matches the whole parameter list, so a record with more or fewer values fails too.
auto has_parameters(auto... values) { return Field(&MetafileRecord::parameters, ElementsAre(values...)); }

TEST_F(LinePrinter, PlacesLinesOnTheGrid) {
  const SpooledJob job = printed([](TPrinter& oPrn, const TFont& oFont) {
    PRINTTXT({"fresh"}, {.nCol = 10, .oPrn = oPrn, .oFont = oFont});
    // Items are joined by blanks, an empty one included: "b" stands three characters after "a", at
    // 180 pixels.
    PRINTTXT({"a", "", "b"}, {.oPrn = oPrn, .oFont = oFont});
    // A continuation ignores `lRight` and keeps the alignment in force, so this goes on to the
    // right of "b".
    PRINTTXT({" more"}, {.nCol = 0, .lRight = true, .oPrn = oPrn, .oFont = oFont});
    // Without a column even an empty call moves down a line, here to row 4; the next one names a
    // column and moves nothing.
    PRINTTXT({}, {.oPrn = oPrn, .oFont = oFont});
    PRINTTXT({}, {.nCol = 10, .oPrn = oPrn, .oFont = oFont});
    PFEED(2);
    // The feed of 2 leads from row 4 to row 6. `lRight` wins over `lCenter`, and the text ends at
    // column 75, the margin of 5 plus the length of 70.
    PRINTTXT({"right"}, {.lRight = true, .nLen = 70, .lCenter = true, .oPrn = oPrn, .oFont = oFont});
    // With no length given the text's own counts, so it ends at 5 + 20 + 3 = column 28.
    PRINTTXT({"own"}, {.nCol = 20, .lRight = true, .oPrn = oPrn, .oFont = oFont});
    PRINTTXT({"page"}, {.lCenter = true, .oPrn = oPrn, .oFont = oFont});
    // Centred within its length: 5 + 1.5 + 21 / 2 = column 17.
    PRINTTXT({"part"}, {.nCol = 1.5, .nLen = 21, .lCenter = true, .oPrn = oPrn, .oFont = oFont});
    // A clipped line leaves the device without a pen to follow, so the next part goes to the corner.
    PRINTTXT({"clip"}, {.nCol = 30, .oPrn = oPrn, .oFont = oFont, .nWidth = 10});
    PRINTTXT({"corner"}, {.nCol = 0, .oPrn = oPrn, .oFont = oFont});
  });
  EXPECT_THAT(job.page(1).words, ElementsAre(word_at(line_y(2), column_x(15), "fresh"),        //
                                             word_at(line_y(3), column_x(5), "a"),             //
                                             word_at(line_y(3), column_x(5) + 180, "b"),       //
                                             word_at(line_y(3), column_x(5) + 300, "more"),    //
                                             word_at(line_y(6), column_x(75) - 300, "right"),  //
                                             word_at(line_y(6), column_x(28) - 180, "own"),    //
                                             word_at(line_y(8), column_x(40) - 120, "page"),   //
                                             word_at(line_y(8), column_x(17) - 120, "part"),   //
                                             word_at(line_y(8), column_x(35), "clip"),         //
                                             word_at(0, 0, "corner")));
}

TEST_F(LinePrinter, ConvertsALineOnlyWhenItHoldsAnOemLetter) {
  const SpooledJob job = printed([](TPrinter& oPrn, const TFont& oFont) {
    // One OEM letter in any item converts the whole line: \x82 makes \xF8 a degree sign, though it
    // stands in another item. Without such a letter \xF8 keeps its Windows meaning, as in the next
    // line.
    PRINTTXT({"perch\x82", "20\xF8"}, {.oPrn = oPrn, .oFont = oFont});
    PRINTTXT({"perché", "20\xF8"}, {.oPrn = oPrn, .oFont = oFont});
  });
  EXPECT_THAT(job.page(1).lines(), ElementsAre("perché 20°", "perché 20ø"));
}

TEST_F(LinePrinter, ALongLineGoesOnForAsLongAsItIsOnThePaper) {
  const SpooledJob job = printed([](TPrinter& oPrn, const TFont&) {
    // At one pixel a character, 4200 blanks still leave the word on the paper; in the usual font
    // they would take 252,000 pixels.
    const TFont tiny("Courier", 0, -2);
    ASSERT_EQ(oPrn.GetTextWidth(" ", tiny), 1);
    print_line_of_any_length(std::string(4200, ' ') + "perch\x82", {.oPrn = oPrn, .oFont = tiny});
  });
  EXPECT_THAT(job.page(1).lines(), ElementsAre("perché"));
  EXPECT_GE(job.page(1).words.at(0).left, column_x(5) + 4200);
}

// A job's lines may run on far below its one page, as the renderer prints them: each line feed starts a line
// and prints the text gathered for it. Those lines must cost the device nothing, so the page file of a job
// that runs on for a thousand lines is the page file of the one that stops at the foot.
TEST_F(LinePrinter, LinesBelowThePaperAskNothingOfTheDevice) {
  const auto lines = [](int count) {
    // The count is captured by value, because the drawing function runs after `lines` has
    // returned.
    return [count](TPrinter& oPrn, const TFont& oFont) {
      const std::array<std::string, 3> texts{"riga", "", std::string(5000, 'x')};
      const LineOptions placement{.nCol = 66, .oPrn = oPrn, .oFont = oFont};
      for (int line = 0; line < count; ++line) {
        PRINTTXT({}, {.oPrn = oPrn, .oFont = oFont});
        // The texts repeat every three lines and the right-aligned one every five, so each kind of
        // text is met both with and without it.
        print_line_of_any_length(texts.at(line % texts.size()), placement);
        if (line % 5 == 0) {
          PRINTTXT({"conto"}, {.nCol = 20, .lRight = true, .nLen = 10, .oPrn = oPrn, .oFont = oFont});
        }
      }
    };
  };
  const auto records_of = [](const Painter& draw) {
    TPrinter job("Prova", {.lPreview = true});
    draw_page(job, draw);
    return metafile_records(job.aMeta.at(0));
  };
  const std::vector<MetafileRecord> to_the_foot = records_of(lines(kGridLines));
  const std::vector<MetafileRecord> far_below = records_of(lines(kGridLines + 1000));
  // Two empty lists would be equal as well, so this makes sure that something was recorded.
  ASSERT_GT(to_the_foot.size(), 100U);
  EXPECT_EQ(far_below.size(), to_the_foot.size());
  EXPECT_TRUE(far_below == to_the_foot);
}

// Also from rows that a caller set above the top, to which a new line may bring the 0 of a fresh page.
TEST_F(LinePrinter, ManyNewLinesAtOnceGoAsFarAsOneByOne) {
  printed([](TPrinter& oPrn, const TFont& oFont) {
    const double step = lines_to_pixels(1, oPrn);
    // 0.99 has no exact binary form, so 70 separate additions gather rounding errors. The rows are
    // compared exactly, and `new_lines` has to arrive at the same errors.
    for (const double feed : {1.0, 0.99, -1.0}) {
      // For a feed of 1, the start at -step brings the row to 0 on the way down, while -2.5 * step
      // passes over it.
      for (const double start : {0.0, 0.1, -step, -2.5 * step, 1000.0}) {
        PFEED(feed);
        SETPROW(start);
        for (int line = 0; line < 70; ++line) PRINTTXT({}, {.oPrn = oPrn, .oFont = oFont});
        const double one_by_one = SETPROW();
        SETPROW(start);
        new_lines(70, oPrn);
        EXPECT_EQ(SETPROW(), one_by_one) << feed << " from " << start;
      }
    }
    // The feed outlasts the loop, which leaves it at -1.
    PFEED(1);
  });
}

// The device learns where the pen of a line below the paper is once something needs it, and finds it there.
TEST_F(LinePrinter, WhatFollowsLinesBelowThePaperFindsTheirPen) {
  const SpooledJob job = printed([](TPrinter& oPrn, const TFont& oFont) {
    settings().margin = 0;
    PRINTTXT({"su"}, {.nCol = 10, .oPrn = oPrn, .oFont = oFont});
    SETPROW(kPage600.bottom + 100);
    // Wholly below the printable area, so it is left out, but its alignment and its pen still
    // count for what follows.
    PRINTTXT({"giù"}, {.nCol = 40, .lRight = true, .nLen = 10, .oPrn = oPrn, .oFont = oFont});
    // An empty text draws nothing, yet it moves the pen to column 30 and aligns left again, which
    // is where "perso" must begin.
    print_line_of_any_length("", {.nCol = 30, .oPrn = oPrn, .oFont = oFont});
    PRINTTXT({"perso"}, {.nCol = 0, .oPrn = oPrn, .oFont = oFont});
    PRINTTXT({"giù"}, {.nCol = 40, .lRight = true, .nLen = 10, .oPrn = oPrn, .oFont = oFont});
    // The explicit position replaces the pen of the line left out, but not its right alignment:
    // "fine" ends at 2000 and so starts four characters before.
    oPrn.SetPos(1000, 2000);
    PRINTTXT({"fine"}, {.nCol = 0, .oPrn = oPrn, .oFont = oFont});
  });
  // The paper reaches a little beyond the printable area, and the continuation is drawn where it falls.
  EXPECT_THAT(job.page(1).words, ElementsAre(word_at(line_y(2), column_x(10), "su"),
                                             word_at(kPage600.bottom + 100, column_x(30), "perso"),
                                             word_at(1000, 2000 - 4 * kCharacterWidth, "fine")));
}

TEST_F(LinePrinter, PrintsEveryCharacterOfTheWindowsCodePageAsItself) {
  std::vector<std::string> lines;
  for (const auto& [first, last] :
       {std::pair('!', '_'), {'`', '~'}, {'\xA9', '\xAC'}, {'\xAE', '\xDF'}, {'\xE0', '\xFF'}}) {
    // The bounds are of type char and may be negative, but their difference holds either way:
    // '\xE0' to '\xFF' gives 32 characters.
    std::string& line = lines.emplace_back(last - first + 1, ' ');
    std::iota(line.begin(), line.end(), first);
  }
  const SpooledJob job = printed([&](TPrinter& oPrn, const TFont& oFont) {
    for (const std::string& line : lines) PRINTTXT({line}, {.oPrn = oPrn, .oFont = oFont});
  });
  EXPECT_EQ(job.page(1).lines(), lines);
}

TEST_F(LinePrinter, ClipsToAWidthAndColoursOnlyItsOwnLine) {
  constexpr COLORREF kYellow = RGB(255, 255, 0);
  const SpooledJob job = printed([&](TPrinter& oPrn, const TFont& oFont) {
    settings().margin = 0;
    SETPROW(100);
    // The twelve letters are aligned right to their own length, so they start at column 2; the
    // width of 4 then cuts them at column 6.
    PRINTTXT({"IIIIIIIIIIII"}, {.nCol = 2,
                                .lRight = true,
                                .oPrn = oPrn,
                                .oFont = oFont,
                                .nWidth = 4,
                                .nClrText = kRed,
                                .nClrBack = kYellow});
    // Drawn with an opaque background and no colours of its own, so it would show any colour left
    // behind by the line before.
    oPrn.Say(300, column_x(2), "I", oFont, {.nBkMode = OPAQUE});
  });
  const PagePixels line = job.pixels(1, {.bottom = 290, .right = 1000});
  EXPECT_EQ(line.ink(), (Area{100, column_x(2), 213, column_x(6) + 2}));
  // Near the top of the character cell there is only background, whereas row 150 crosses the stem
  // of the letter.
  EXPECT_EQ(line.at(102, column_x(2)), kYellow);
  EXPECT_EQ(line.at(150, column_x(2) + 30), kRed);

  const PagePixels next = job.pixels(1, {.top = 300, .bottom = 450, .right = 300});
  EXPECT_EQ(next.at(302, column_x(2)), kWhite);
  EXPECT_EQ(next.at(350, column_x(2) + 30), kBlack);
}

TEST_F(LinePrinter, PutsTheBackgroundOfAPageFileBackToWhite) {
  const auto colors = recorded(META_SETBKCOLOR, [](TPrinter& oPrn, const TFont& oFont) {
    PRINTTXT({"a"}, {.oPrn = oPrn, .oFont = oFont, .nClrBack = RGB(7, 0, 9)});
  });
  // A colour is stored as two 16-bit words, low one first: RGB(7, 0, 9) gives 7 and 9. White is
  // 0x00FFFFFF, whose low word reads as -1 when signed and whose high word is 255.
  EXPECT_THAT(colors, ElementsAre(has_parameters(7, 9), has_parameters(-1, 255)));
}

TEST_F(LinePrinter, JustifiesLinesThatHaveBlanksAndNoParagraphMark) {
  const auto draw = [](TPrinter& oPrn, const TFont& oFont) {
    // The outer blanks are trimmed before the line is widened. The last text is nothing but a
    // blank: it prints no word but still takes row 6, so "d e" lands on row 7.
    for (const char* text : {"  a b c ", "a b\177", "word", " "}) {
      PRINTTXT({text}, {.oPrn = oPrn, .oFont = oFont, .lJustify = true});
    }
    PRINTTXT({"d e"}, {.oPrn = oPrn, .oFont = oFont, .nWidth = 20, .lJustify = true});
    PRINTTXT({"f g"}, {.nCol = 2, .oPrn = oPrn, .oFont = oFont, .lJustify = true});
    PRINTTXT({" h i"}, {.nCol = 0, .oPrn = oPrn, .oFont = oFont});
    PRINTTXT({"a b\177"}, {.lCenter = true, .oPrn = oPrn, .oFont = oFont, .lJustify = true});
  };
  // From column 5 the line reaches column 75: the pixels to spare go to its two blanks, the odd one to the
  // first. A centred line keeps its paragraph mark, which the font shows as an unknown letter.
  const int spare = column_x(70) - 5 * kCharacterWidth;
  const int gap = kCharacterWidth + spare / 2;
  // With a width, the line is spread over those 20 columns instead of reaching column 75.
  const int clipped_spare = column_x(20) - 3 * kCharacterWidth;
  // Starting at column 2 plus the margin of 5 leaves 68 columns up to column 75.
  const int later_spare = column_x(68) - 3 * kCharacterWidth;
  const SpooledJob job = printed(draw);
  EXPECT_THAT(job.page(1).words,
              ElementsAre(word_at(line_y(3), column_x(5), "a"),                                        //
                          word_at(line_y(3), column_x(5) + kCharacterWidth + gap + 1, "b"),            //
                          word_at(line_y(3), column_x(75) - kCharacterWidth, "c"),                     //
                          word_at(line_y(4), column_x(5), "a"),                                        //
                          word_at(line_y(4), column_x(5) + 2 * kCharacterWidth, "b"),                  //
                          word_at(line_y(5), column_x(5), "word"),                                     //
                          word_at(line_y(7), column_x(5), "d"),                                        //
                          word_at(line_y(7), column_x(5) + 2 * kCharacterWidth + clipped_spare, "e"),  //
                          word_at(line_y(7), column_x(7), "f"),                                        //
                          word_at(line_y(7), column_x(7) + 2 * kCharacterWidth + later_spare, "g"),    //
                          // Not widened, from where the justified line ended.
                          word_at(line_y(7), column_x(7) + 4 * kCharacterWidth + later_spare, "h"),  //
                          word_at(line_y(7), column_x(7) + 6 * kCharacterWidth + later_spare, "i"),  //
                          Field(&PrintedWord::text, "a"), Field(&PrintedWord::text, "b?")));

  // Trimmed, and without the mark, in a page file too.
  std::vector<std::string> texts;
  // Draws the same lines again into a page file, where the texts can be read as they were passed,
  // blanks included.
  for (const MetafileRecord& record : recorded(META_EXTTEXTOUT, draw)) texts.push_back(record.text());
  std::erase(texts, "");
  EXPECT_THAT(texts, ElementsAre("a b c", "a b", "word", "d e", "f g", " h i", "a b\177"));
}

TEST_F(LinePrinter, HeaderAndFooterLeaveTheRowAndTheMarginAlone) {
  TPrinter oPrn("Prova");
  for (const bool lNoTitle : {false, true}) {
    draw_page(oPrn, [lNoTitle](TPrinter& job, const TFont& oFont) {
      SETPROW(1234);
      // The title starts at column 1 although the margin is 5, so the header does not add the
      // margin.
      job.SayHeader("Listino", job, oFont, lNoTitle);
      job.SayFooter(job, oFont);
      EXPECT_EQ(SETPROW(), 1234);
      EXPECT_EQ(settings().margin, 5);
    });
  }
  // The job has to be ended before the spooler is asked for it.
  oPrn.End();

  const SpooledJob job = spooler.next_job();
  // Each text is placed as a whole and read back as words: "- 1 -" is 300 pixels wide and centred
  // on column 40, so its parts start at -150, -30 and +90 from there.
  EXPECT_THAT(
      job.page(1).words,
      ElementsAre(word_at(line_y(1), column_x(1), "Listino"),
                  word_at(line_y(1), column_x(40) - 240, DTOC(today())),
                  word_at(line_y(1), column_x(79) - 360, "PAG."), word_at(line_y(1), column_x(79) - 60, "1"),
                  word_at(line_y(64), column_x(40) - 150, "-"), word_at(line_y(64), column_x(40) - 30, "1"),
                  word_at(line_y(64), column_x(40) + 90, "-")));
  // Without the title the date goes too, and only the page number is left in the header.
  EXPECT_THAT(job.page(2).lines(), ElementsAre("PAG. 2", "- 2 -"));
}

}  // namespace
}  // namespace voltarix::test
