/*
 * Compares what the preview prints with what the same drawing gives when it goes straight to the
 * printer. Most tests queue steps that open the print dialog, fill it in and confirm it, then let
 * `preview` run them over a recorded job; others call `reprint` on a recorded job without a
 * dialog. The printed documents are taken from `spooler` one after another, so a test must fetch
 * them in the order in which they were printed. Refusals, failures and a Break in mid-print are
 * checked through message boxes, the waiting window and handle counts.
 */
#include "preview/reprint.h"

#include <vector>

#include "kit/message_loop.h"
#include "print/line_printer.h"
#include "runtime/error.h"
#include "system/images.h"
#include "tests/preview/preview_fixture.h"
#include "tests/support/canvas.h"
#include "tests/support/handle_counts.h"
#include "tests/support/host_shell.h"
#include "tests/support/scratch_folder.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;
using testing::Optional;

// These numbers reach the controls through `item`, so they must agree with those in the dialog
// "Stampa".
constexpr int kPrinterId = 101;
constexpr int kAllPagesId = 102;
constexpr int kShownPageId = 103;
constexpr int kSelectionId = 104;
constexpr int kFirstPageId = 105;
constexpr int kLastPageId = 106;
constexpr int kCopiesId = 107;
constexpr int kOkId = 201;
constexpr int kCancelId = 202;

/// `divisor` is how many pixels of the direct job make one of the reprint.
Area divided(const Area& area, int divisor) {
  // Whole division drops the remainder: an edge at 301 becomes 150 for a divisor of 2. The
  // comparisons allow for it with their tolerance.
  return {area.top / divisor, area.left / divisor, area.bottom / divisor, area.right / divisor};
}

void expect_same_words(const SpooledJob& direct, const SpooledJob& again, int divisor) {
  ASSERT_EQ(again.page_count(), direct.page_count());
  EXPECT_EQ(again.title(), direct.title());
  for (int page = 1; page <= direct.page_count(); ++page) {
    // The lines must agree before the words are looked up by their text below.
    ASSERT_EQ(again.page(page).lines(), direct.page(page).lines());
    for (const auto& [text, left, right, baseline] : direct.page(page).words) {
      const PrintedWord& word = again.page(page).word(text);
      // A word has no height here, so its baseline stands for both top and bottom to fit the
      // matcher for areas.
      EXPECT_THAT((Area{word.baseline, word.left, word.baseline, word.right}),
                  IsWithin(2, divided({baseline, left, baseline, right}, divisor)))
          << text << " on page " << page;
    }
  }
}

class Reprint : public PreviewFixture {
 protected:
  static void draw_number(TPrinter& job, int page) {
    job.Say(500, 500, std::to_string(page), courier_for(job));
  }

  /// The texts of the pages, run together.
  static std::string numbers_in(const SpooledJob& job) {
    std::string numbers;
    for (int page = 1; page <= job.page_count(); ++page) {
      // A page without text counts as "-", so a lost page and an empty one look different: "1-3"
      // against "13".
      numbers += job.page(page).words.empty() ? "-" : job.page(page).words[0].text;
    }
    return numbers;
  }

  // Null while the dialog is not open, which `open_dialog` uses to wait for it.
  static HWND item(int id) { return GetDlgItem(find_window("Stampa"), id); }

  // Chooses by keys, as a user does: VK_HOME goes to the first entry, then VK_DOWN is pressed as
  // often as the index says, twice for index 2. A name that is not found gives -1, so the loop
  // does nothing and the first entry stays chosen.
  static void choose_printer(const char* name) {
    SetFocus(item(kPrinterId));
    press_key(VK_HOME);
    const auto position =
        SendMessageA(item(kPrinterId), CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(name));
    for (int step = 0; step < position; ++step) press_key(VK_DOWN);
  }

  /// Opens the dialog from the preview's bar, and runs `fill_in` there.
  void open_dialog(const Script::Action& fill_in = {}) {
    // Waiting for the active preview lets a test queue several dialogs in a row: the next click
    // comes only when the preview takes input again.
    script.when(preview_is_active, [] { click_button("Stampa documento"); })
        .when([] { return item(kOkId) != nullptr; }, fill_in);
  }

  void enter(int field, const std::string& text) {
    script.then([field] { SetFocus(item(field)); }).then([field, text] {
      // Selects the whole field, so the typed text replaces what it held instead of being added to
      // it.
      SendMessageA(item(field), EM_SETSEL, 0, -1);
      type_text(text);
    });
  }

  void press(int id) {
    script.then([id] { click(item(id)); });
  }

  /// Runs the script over a preview of these pages, and closes it.
  void preview(int pages, const PagePainter& draw = draw_number) {
    // Queued last, after the steps of the test, so the exit button is clicked when they are done.
    // Without it the preview would stay open and Preview would not return.
    script.when(preview_is_active, click_exit);
    TPrinter job(kDocument, {.lPreview = true});
    draw_pages(job, pages, draw);
    job.Preview();
  }

  // The yardstick: the same pages without a preview. It takes its own job from the spooler, so the
  // next one fetched there is the reprint.
  SpooledJob printed_directly(int pages, const PagePainter& draw) {
    TPrinter job(kDocument);
    draw_pages(job, pages, draw);
    job.End();
    return spooler.next_job();
  }

  Script script;

 private:
  static bool preview_is_active() {
    // A dialog on top or a disabled window means that the preview is not ready for a click. The
    // null check must come first, as `window` follows the pointer.
    return OWNDFROMHWND(GetActiveWindow()) != nullptr && window().oBar != nullptr && window().IsEnabled();
  }
};

/// Three pages with all that a job can draw, each of them on a part of the paper only.
class ReprintOfFigures : public Reprint {
 protected:
  /// Around each line, box and image, by page.
  static constexpr std::pair<int, Area> kFigures[] = {
      {1, {980, 280, 1020, 4520}},   {1, {1180, 280, 1520, 920}},   {2, {2980, 980, 3320, 1420}},
      {2, {2980, 1980, 3320, 2420}}, {3, {6280, 4180, 6620, 4620}},
  };

  void SetUp() override {
    put_file("FLAG.BMP", bitmap_file_of(Sketch(16, "rrrrrrrrrrrrrrrrbbbbbbbbbbbbbbbb")));
    ASSERT_EQ(SAVEIMG("FLAG.BMP", "FLAG.JPG", kJpeg), true);
    ASSERT_EQ(SAVEIMG("FLAG.BMP", "FLAG.PNG", kPng), true);
  }

  static void draw_figures(TPrinter& job, int page) {
    const TFont font = courier_for(job);
    // The areas in `kFigures` leave 20 pixels around each figure: an image at 3000, 1000 of this
    // size ends at 3300, 1400, so its area is 2980, 980, 3320, 1420. Move one and the other must
    // follow.
    const ImageOptions size{.nWidth = 400, .nHeight = 300};
    if (page == 1) {
      const OwnedPen pen(CreatePen(PS_SOLID, 8, kBlack));
      job.Say(300, 300, "Fattura n. 127", font);
      job.Say(600, 3000, "1.250,00", font, {.nWidth = 1500, .nPad = Pad::kRight});
      job.Line(1000, 300, 1000, 4500, pen.get());
      job.Box(1200, 300, 1500, 900, pen.get());
      SETPROW(2000);
      PRINTTXT({"Totale"}, {.oPrn = job, .oFont = font});
      // Column 0 continues from where the text before it ended, so this checks that the pen's
      // place survives the recording.
      PRINTTXT({" dovuto"}, {.nCol = 0, .oPrn = job, .oFont = font});
    } else if (page == 2) {
      job.SayImage(3000, 1000, "FLAG.PNG", size);
      job.SayImage(3000, 2000, "FLAG.JPG", size);
      job.Say(3400, 1000, "Campioni", font);
    } else {
      job.SayImage(6300, 4200, "FLAG.BMP", size);
    }
  }

  static void expect_same_pages(const SpooledJob& direct, const SpooledJob& again, int divisor) {
    expect_same_words(direct, again, divisor);
    for (const auto& [page, around] : kFigures) {
      const PagePixels expected = direct.pixels(page, around);
      const PagePixels actual = again.pixels(page, divided(around, divisor));
      // `value` throws when the direct job shows nothing here, so two blank areas can't pass as
      // equal.
      const Area ink = expected.ink().value();
      EXPECT_THAT(actual.ink(), Optional(IsWithin(2, divided(ink, divisor))));
      const int row = (ink.top + ink.bottom) / 2;
      // The samples lie 100 pixels in from either end, which in an image 400 wide is the middle of
      // each half. They compare colours where the bounds compare only places.
      for (const int column : {ink.left + 100, ink.right - 100}) {
        EXPECT_LE(color_distance(actual.at(row / divisor, column / divisor), expected.at(row, column)), 2);
      }
    }
  }

 private:
  // FreeImage's numbers.
  static constexpr int kJpeg = 2;
  static constexpr int kPng = 13;
};

TEST_F(ReprintOfFigures, AgreesWithTheDirectJob) {
  const SpooledJob direct = printed_directly(3, draw_figures);
  open_dialog();
  press(kOkId);
  preview(3, draw_figures);
  expect_same_pages(direct, spooler.next_job(), 1);
}

TEST_F(ReprintOfFigures, CoversTheSamePartOfThePaperAtAnotherResolution) {
  const SpooledJob direct = printed_directly(3, draw_figures);
  open_dialog([] { choose_printer(kPrinter300); });
  press(kOkId);
  preview(3, draw_figures);
  // At half the resolution each place is halved: the area around the line, rows 980 to 1020, is
  // looked for in rows 490 to 510.
  expect_same_pages(direct, spooler.next_job(), 2);
}

// A metafile does not know where text at the pen lands, so its own bounds lie far from such a drawing.
TEST_F(Reprint, KeepsALoneLineOfTextAtTheFootOfThePageInPlace) {
  const auto draw_foot = [](TPrinter& job, int page) {
    // The height grows with the page, -3, -6, -9 and -12, so the place is tested with four sizes
    // of a single dot.
    const TFont font("Courier", 0, -3 * page, {.nLogPixelY = job.nLogPixelY()});
    SETPROW(6600);
    PRINTTXT({"."}, {.nCol = 70, .oPrn = job, .oFont = font});
  };
  constexpr int kPages = 4;
  const SpooledJob direct = printed_directly(kPages, draw_foot);
  open_dialog();
  press(kOkId);
  preview(kPages, draw_foot);
  expect_same_words(direct, spooler.next_job(), 1);
}

// The layout measures proportional text with the printer's extents, so both ways must draw it with them.
TEST_F(Reprint, PlacesEachWordInEveryFontAsTheDirectJobDoes) {
  // The prefix's stand-ins for Times and Arial, and the type of the jobs.
  constexpr const char* kFaces[] = {"Liberation Serif", "Liberation Sans", "Courier"};
  // Three words in the first line, seven in the second and one in the third. It turns the index of
  // a word into its face for the message: word 22 belongs to the third. Change the texts and this
  // must change too.
  constexpr std::size_t kWordsInAFace = 11;
  const auto draw = [&](TPrinter& job, int) {
    SETPROW(0);
    for (const char* face : kFaces) {
      const TFont font(face, 0, -12, {.nLogPixelY = job.nLogPixelY()});
      PRINTTXT({"Totale fattura 1.234,56"}, {.lRight = true, .nLen = 60, .oPrn = job, .oFont = font});
      PRINTTXT({"La merce viaggia a rischio del committente"},
               {.oPrn = job, .oFont = font, .lJustify = true});
      PRINTTXT({" IVA"}, {.nCol = 0, .oPrn = job, .oFont = font});  // From where the widened line ends.
    }
  };
  const SpooledJob direct = printed_directly(1, draw);
  TPrinter job{kDocument, {.lPreview = true}};
  draw_pages(job, 1, draw);
  job.CloseWnd();
  // Prints pages 1 to 1 without the dialog. The recording is complete by then, and its window
  // closed.
  reprint(job, {kPrinter600, 1, 1});
  const SpooledJob again = spooler.next_job();

  const std::vector<PrintedWord>& words = direct.page(1).words;
  ASSERT_EQ(again.page(1).lines(), direct.page(1).lines());
  ASSERT_EQ(again.page(1).words.size(), words.size());
  for (std::size_t at = 0; at < words.size(); ++at) {
    // Words are paired by index, because the same texts come back in each of the three faces.
    const PrintedWord& word = again.page(1).words[at];
    EXPECT_THAT((Area{word.baseline, word.left, word.baseline, word.right}),
                IsWithin(1, Area{words[at].baseline, words[at].left, words[at].baseline, words[at].right}))
        << word.text << " in " << kFaces[at / kWordsInAFace];
  }
  // Both jobs are also held against fixed columns, since a mistake they share would not show in
  // the comparison above.
  for (const SpooledJob* printed : {&direct, &again}) {
    for (const PrintedWord& word : printed->page(1).words) {
      if (word.text == "1.234,56") {
        // A length of 60 that ends at column 65 begins at column 5.
        EXPECT_NEAR(word.right, column_x(65), 1) << "where its measured width ends";
      } else if (word.text == "committente") {
        EXPECT_NEAR(word.right, column_x(75), 1) << "where the justified line ends";
      }
    }
  }
}

TEST_F(Reprint, PrintsCollatedCopiesOfASelectionThenTheShownPageThenAll) {
  open_dialog([] {
    // The page fields are closed to input until the selection is chosen, which the next step does.
    EXPECT_FALSE(IsWindowEnabled(item(kFirstPageId)));
    save_screenshot(find_window("Stampa"), "reprint");
  });
  press(kSelectionId);
  enter(kFirstPageId, "2");
  enter(kLastPageId, "3");
  // The return at the end confirms the dialog, so no press of the OK button follows here.
  enter(kCopiesId, "2\r");

  // Waits until the first job has arrived and the waiting window is gone, then moves to the last
  // page, which makes the shown page number 5.
  script.when([&] { return spooler.has_job() && !find_window("Attendere"); }, [] { press_key(VK_END); });
  open_dialog([] { click(item(kShownPageId)); });
  press(kOkId);

  // A selection that is not in use is neither tested nor printed.
  open_dialog([] { click(item(kSelectionId)); });
  // There is no page 9 among the five. It passes because the choice goes back to all pages before
  // the dialog is confirmed.
  enter(kFirstPageId, "9");
  press(kAllPagesId);
  press(kOkId);

  preview(5);
  // Two copies of pages 2 to 3 come out as whole sets, 2, 3, 2, 3, and not as 2, 2, 3, 3.
  EXPECT_EQ(numbers_in(spooler.next_job()), "2323");
  EXPECT_EQ(numbers_in(spooler.next_job()), "5");
  EXPECT_EQ(numbers_in(spooler.next_job()), "12345");
  EXPECT_EQ(boxes.count(), 0U);
}

TEST_F(Reprint, RefusesABadChoiceAndPrintsNothingWhenCancelled) {
  // A refused dialog stays open with the focus on the field at fault, which is how the tests tell
  // the fields apart.
  const auto expect_refused = [&](int field) {
    script.then([] {
      click(item(kOkId));
      SYSREFRESH();
    });
    script.then([field] { EXPECT_EQ(GetDlgCtrlID(GetFocus()), field); });
  };
  // The job has five pages. From 6 to 6 both ends are too high, and the first field is blamed;
  // from 3 to 2 it is the last.
  const struct {
    const char* first;
    const char* last;
    int field;
  } ranges[] = {
      {"3", "2", kLastPageId}, {"0", "2", kFirstPageId}, {"6", "6", kFirstPageId}, {"5", "6", kLastPageId}};

  open_dialog([] { click(item(kSelectionId)); });
  for (const auto& [first, last, field] : ranges) {
    enter(kFirstPageId, first);
    enter(kLastPageId, last);
    expect_refused(field);
  }
  script.then([] { choose_printer(""); });
  expect_refused(kPrinterId);
  // Escape leaves the dialog as the cancel button does in the next one, and neither prints.
  script.then([] { press_key(VK_ESCAPE); });
  open_dialog();
  press(kCancelId);

  preview(5);
  // One message for each of the four ranges and one for the printer.
  EXPECT_EQ(boxes.texts(), std::vector<std::string>(5, "Campo non valido."));
  EXPECT_FALSE(spooler.has_job());
}

/// A recorded job of three pages, the second of them without any drawing.
class ReprintOfJob : public Reprint {
 protected:
  void SetUp() override {
    draw_pages(job, 3, [](TPrinter& printer, int page) {
      // The second page is still started and ended, so it exists as a page of the job with nothing
      // on it.
      if (page != 2) draw_number(printer, page);
    });
    job.CloseWnd();
  }

  TPrinter job{kDocument, {.lPreview = true}};
};

TEST_F(ReprintOfJob, KeepsAnEmptyPageAndReportsAnUnreadableOne) {
  reprint(job, {kPrinter600, 1, 3});
  EXPECT_EQ(numbers_in(spooler.next_job()), "1-3");
  EXPECT_EQ(boxes.count(), 0U);

  host_shell("rm " + host_path(job.aMeta[0]));  // As another program that does not look at the lock may.
  reprint(job, {kPrinter600, 1, 3});
  // The lost page comes out blank, so the pages after it keep their places, and one message
  // reports it.
  EXPECT_EQ(numbers_in(spooler.next_job()), "--3");
  EXPECT_EQ(boxes.count(), 1U);
}

TEST_F(ReprintOfJob, ReportsAMissingPrinterAndARefusedDocument) {
  reprint(job, {"Ufficio", 1, 3});
  {
    const SpoolerOutage outage;
    // Two copies are asked for, yet one message is expected: the refusal ends the reprint instead
    // of being met once per copy. The block limits the outage to this call.
    reprint(job, {kPrinter600, 1, 3, 2});
  }
  EXPECT_THAT(boxes.texts(), ElementsAre("Impossibile trovare la stampante Ufficio.",
                                         "Impossibile stampare il documento Listino."));
  EXPECT_EQ(find_window("Attendere"), nullptr);
  EXPECT_FALSE(spooler.has_job());
}

TEST_F(ReprintOfJob, ABreakClosesTheDocumentAndReleasesThePrinter) {
  // Gives 0 while there is no waiting window, so the condition below also waits for it to appear.
  const auto counted_pages = [] { return GetDlgItemInt(find_window("Attendere"), 102, nullptr, FALSE); };
  const auto print_until_broken = [&] {
    UINT counted = 0;
    script.when([&] { return (counted = counted_pages()) > 3; }, [] { throw Break(); });
    // So many copies that the job is still printing when the count passes 3 and the Break is
    // thrown.
    reprint(job, {kPrinter300, 1, 3, 10'000});
    EXPECT_EQ(find_window("Attendere"), nullptr);
    // The window counts the page in hand, which the Break cuts off: a count of 4 leaves three
    // pages in the document.
    EXPECT_EQ(spooler.next_job().page_count(), static_cast<int>(counted) - 1);
  };
  // The first round sets up what lasts beyond it; the second must then leave the handle counts as
  // it found them.
  print_until_broken();
  const HandleCounts before = handle_counts();
  print_until_broken();
  EXPECT_EQ(handle_counts(), before);
}

}  // namespace
}  // namespace voltarix::test
