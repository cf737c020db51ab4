/*
 * Drives TPrinter through whole jobs and checks what the user sees, what the spooler receives and
 * what is left behind. A direct job shows a progress dialog, disables the caller's window and
 * reaches the spooler at its end; a preview job records each page in a file and erases the files
 * at its end. Failures are provoked from outside, by an outage, a closed document, names already
 * taken or a thrown exception, and the message boxes are counted to see that each failure is
 * reported once.
 */
#include <filesystem>
#include <functional>
#include <vector>

#include "kit/dialog.h"
#include "kit/message_loop.h"
#include "kit/printing.h"
#include "runtime/error.h"
#include "runtime/memory_variables.h"
#include "tables/commands.h"
#include "tests/print/print_fixture.h"
#include "tests/support/folder_link.h"
#include "tests/support/handle_counts.h"
#include "tests/support/host_shell.h"
#include "tests/support/input.h"
#include "tests/support/pixels.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kPageNumberId = 102;
constexpr int kStopButtonId = 201;

// Gives each page a single word, so that a whole job can be compared as a list of words.
class PrintJob : public PrintTest {
 protected:
  static void print_page(TPrinter& job, const std::string& text) {
    draw_page(job, [&](TPrinter& oPrn, const TFont& oFont) { oPrn.Say(100, 100, text, oFont); });
  }

  /// The text of each page of the next job.
  std::vector<std::string> spooled_pages() {
    const SpooledJob job = spooler.next_job();
    std::vector<std::string> pages;
    for (int number = 1; number <= job.page_count(); ++number) {
      const std::vector<std::string> lines = job.page(number).lines();
      // A blank page gives an empty string, so the list keeps one entry for each page.
      pages.push_back(lines.empty() ? "" : lines.front());
    }
    return pages;
  }
};

/// The active window of the program that prints.
class CallerWindow : public TDialog {
 public:
  // Not modal, so Activate returns at once; the refresh then handles the pending messages before a
  // job starts.
  CallerWindow() : TDialog({.cCaption = "Programma"}) {
    Activate({.lModal = false});
    SYSREFRESH();
  }
  bool enabled() const { return IsWindowEnabled(hWnd) != FALSE; }
};

TEST_F(PrintJob, ShowsItsProgressWhileTheCallersWindowIsDisabled) {
  const std::string name = "Estratto conto dei clienti, secondo trimestre";
  const CallerWindow window;
  TPrinter job(name);
  HWND dialog = find_window(name);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(window.enabled());

  print_page(job, "uno");
  EXPECT_EQ(window_text(GetDlgItem(dialog, kPageNumberId)), "1");
  print_page(job, "due");
  EXPECT_EQ(window_text(GetDlgItem(dialog, kPageNumberId)), "2");
  save_screenshot(dialog, "print_progress");
  // Finished pages are not yet a job for the spooler; End makes them one.
  EXPECT_FALSE(spooler.has_job());

  job.End();
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(window.enabled());
  EXPECT_EQ(GetActiveWindow(), window.hWnd);
  EXPECT_THAT(spooled_pages(), ElementsAre("uno", "due"));
}

TEST_F(PrintJob, ACancelTakesEffectAtTheNextPageAndKeepsTheFinishedOnes) {
  TPrinter job("Prova");
  draw_page(job, [](TPrinter& oPrn, const TFont& oFont) {
    // The click comes while page one is being drawn. That page is still completed, and lCancel
    // changes when the next one is printed.
    click(GetDlgItem(oPrn.oDlg->hWnd, kStopButtonId));
    oPrn.Say(100, 100, "uno", oFont);
  });
  EXPECT_FALSE(job.lCancel);
  print_page(job, "due");
  EXPECT_TRUE(job.lCancel);
  print_page(job, "tre");
  // nPage starts at 1 and goes up for cancelled pages too: 1 + 3 = 4, though one page was printed.
  EXPECT_EQ(job.nPage, 4);
  job.End();
  EXPECT_THAT(spooled_pages(), ElementsAre("uno"));
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_F(PrintJob, ACancelBeforeTheFirstPageEndsAnEmptyDocument) {
  TPrinter job("Prova");
  click(GetDlgItem(job.oDlg->hWnd, kStopButtonId));
  print_page(job, "uno");
  EXPECT_TRUE(job.lCancel);
  EXPECT_EQ(job.nPage, 2);
  job.End();
  // The document was already begun, so it still arrives as a job, with no pages.
  EXPECT_EQ(spooler.next_job().page_count(), 0);
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_F(PrintJob, EscClosesTheDialogWithoutCancelling) {
  const CallerWindow window;
  TPrinter job("Prova");
  print_page(job, "uno");
  press_key(VK_ESCAPE);
  // The key arrives through the message queue, so messages must be pumped until the dialog is
  // gone.
  ASSERT_TRUE(pump_until([] { return find_window("Prova") == nullptr; }));
  print_page(job, "due");
  job.End();
  EXPECT_TRUE(window.enabled());
  EXPECT_THAT(spooled_pages(), ElementsAre("uno", "due"));
}

TEST_F(PrintJob, OpensAPrinterByNameAndResetsTheFeed) {
  PFEED(2);
  TPrinter job("Prova", {.cModel = kPrinter300});
  EXPECT_EQ(PFEED(), 1);
  EXPECT_EQ(job.nLogPixelX(), 300);
  EXPECT_EQ(job.nXOffset, 50);
  print_page(job, "uno");
  job.End();
  const PrintedWord word = spooler.next_job().page(1).word("uno");
  // At 300 dots per inch a character is 60 / 2 = 30 pixels wide, so three take 90.
  EXPECT_EQ(word.right - word.left, 3 * kCharacterWidth / 2);
}

TEST_F(PrintJob, WithoutItsPrinterSaysSoOnceAndDoesNothing) {
  const CallerWindow window;
  PFEED(2);
  TPrinter job("Prova", {.cModel = "Ufficio"});
  print_page(job, "uno");
  EXPECT_TRUE(window.enabled());
  EXPECT_EQ(find_window("Prova"), nullptr);
  EXPECT_EQ(job.nPage, 1);
  EXPECT_EQ(job.Cmtr2Pix(1, 1).nRow, 0);
  // The feed keeps its 2, where a job that finds its printer sets it back to 1.
  EXPECT_EQ(PFEED(), 2);
  job.End();
  EXPECT_THAT(boxes.texts(), ElementsAre("Impossibile trovare la stampante Ufficio."));
  EXPECT_FALSE(spooler.has_job());
}

TEST_F(PrintJob, ARefusedDocumentIsReportedOnce) {
  std::optional<SpoolerOutage> outage(std::in_place);
  TPrinter job("Prova");
  // The spooler works again from here, so the pages would be accepted if the job did not remember
  // that it was refused.
  outage.reset();
  print_page(job, "uno");
  print_page(job, "due");
  job.End();
  EXPECT_THAT(boxes.texts(), ElementsAre("Impossibile stampare il documento Prova."));
  EXPECT_FALSE(spooler.has_job());
}

TEST_F(PrintJob, ARefusedPageOrEndIsReportedOnce) {
  // With two pages the first StartPage finds the document gone; with none, the failure first shows
  // in End.
  for (const int pages : {2, 0}) {
    TPrinter job("Pagine " + std::to_string(pages));
    EndDoc(job.hDC);  // As when the document is deleted from the queue.
    for (int page = 0; page < pages; ++page) print_page(job, "persa");
    // One box on both passes: the first job has just reported its lost page, and the second has
    // nothing to report before End.
    EXPECT_EQ(boxes.count(), 1U);
    job.End();
  }
  EXPECT_THAT(boxes.texts(), ElementsAre("Impossibile stampare il documento Pagine 2.",
                                         "Impossibile stampare il documento Pagine 0."));
}

// Abort procedure that stops the job. The error code it sets marks the stop as the user's own
// choice, which tells it from a failure.
BOOL CALLBACK cancel_as_the_user(HDC /*printer*/, int /*error*/) {
  SetLastError(ERROR_CANCELLED);
  return FALSE;
}

TEST_F(PrintJob, ADocumentThatTheUserCancelsIsNotReported) {
  const OwnedDC printer = GETPRINTDEFAULT();
  // The procedure must be in place before the document is created, since the refusal is expected
  // from the start. The device context is declared first, so it outlives the document that uses
  // it.
  SetAbortProc(printer.get(), cancel_as_the_user);
  SpoolerDocument document(printer.get(), "Prova");
  EXPECT_TRUE(document.refused());
  EXPECT_FALSE(document.StartPage());
  document.End();
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_F(PrintJob, APreviewJobRecordsPageFilesAndErasesThemAtItsEnd) {
  std::filesystem::create_directory("WORK");
  // The value is put before the file name as it stands, so it must end in a backslash.
  set_variable("ACS_TEMP", "WORK\\");
  TPrinter job("Prova", {.lPreview = true});
  print_page(job, "uno");
  print_page(job, "due");
  EXPECT_EQ(job.hDCOut, nullptr);
  // An octal escape takes at most three digits, so "\1771" is the character 177 followed by "1",
  // the page number.
  ASSERT_THAT(job.aMeta, ElementsAre("WORK\\\1771.WMF", "WORK\\\1772.WMF"));
  EXPECT_EQ(metafile_records(job.aMeta[1], META_EXTTEXTOUT).at(0).text(), "due");

  // End must close this page as well, or its file would stay in the folder.
  job.StartPage();  // Left open.
  job.End();
  EXPECT_TRUE(std::filesystem::is_empty("WORK"));
  EXPECT_FALSE(spooler.has_job());
}

// Anyone who may write in the folder can put something under a page's name; the page takes the next name, and
// what was there stays as it was.
TEST_F(PrintJob, APageNameThatCannotBeUsedIsPassedOverAndLeftAsItIs) {
  const LinkTarget target("OUTSIDE\\CLIENTI.DBF");
  // The name of the second page, so that the pages before and after show that only this one is
  // renamed.
  const std::string name = "\1772.WMF";
  struct InTheWay {
    const char* what;
    std::function<void()> put;
    std::function<std::string()> state;
  };
  // Each case puts an obstacle under the name and reads a state that would change if the job wrote
  // to it or removed it. For the dangling link that is whether its target exists: a page written
  // through the link would create it.
  const std::vector<InTheWay> cases = {
      {"a folder", [&] { ASSERT_TRUE(CreateDirectoryA(name.c_str(), nullptr)); },
       [&] { return std::to_string(GetFileAttributesA(name.c_str())); }},
      {"a read-only file",
       [&] {
         put_file(name, "an older page");
         ASSERT_TRUE(SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_READONLY));
       },
       [&] { return file_bytes(name) + std::to_string(GetFileAttributesA(name.c_str())); }},
      {"a link to a file outside", [&] { make_file_link(name, target.path()); },
       [&] { return target.state(); }},
      {"a dangling link", [&] { make_dangling_link(name, "OUTSIDE\\MISSING"); },
       [&] { return std::to_string(file_exists("OUTSIDE\\MISSING")); }},
  };
  for (const InTheWay& in_the_way : cases) {
    SCOPED_TRACE(in_the_way.what);
    in_the_way.put();
    const std::string before = in_the_way.state();
    TPrinter job("Prova", {.lPreview = true});
    for (const char* text : {"uno", "due", "tre"}) print_page(job, text);
    EXPECT_THAT(job.aMeta, ElementsAre("\1771.WMF", "\1772_2.WMF", "\1773.WMF"));
    EXPECT_EQ(metafile_records(job.aMeta.at(1), META_EXTTEXTOUT).at(0).text(), "due");
    job.End();
    EXPECT_EQ(in_the_way.state(), before);
    // Page files all begin with this character, so finding the obstacle alone means that the job
    // erased its own.
    for (const DirectoryEntry& left : DIRECTORY("\177*.*", {.folders = true})) EXPECT_EQ(left.name, name);
    // Frees the name for the next case. For a link, rm removes the link and not its target.
    host_shell("rm -rf " + host_path(name));
  }
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_F(PrintJob, AJobStopsWhenNoNameCanBeHadForAPage) {
  set_variable("ACS_TEMP", "MISSING\\");
  TPrinter lost("Senza cartella", {.lPreview = true});
  for (const char* text : {"uno", "due"}) print_page(lost, text);
  EXPECT_THAT(lost.aMeta, IsEmpty());

  set_variable("ACS_TEMP", "");
  ASSERT_TRUE(CreateDirectoryA("\1772.WMF", nullptr));
  // With the plain name and the suffixes 2 to 1000, a thousand names are taken. The third page has
  // a free name but is not recorded, since the job has stopped at the second.
  for (int count = 2; count <= 1000; ++count) {
    ASSERT_TRUE(CreateDirectoryA(("\1772_" + std::to_string(count) + ".WMF").c_str(), nullptr));
  }
  TPrinter taken("Tutti presi", {.lPreview = true});
  for (const char* text : {"uno", "due", "tre"}) print_page(taken, text);
  EXPECT_THAT(taken.aMeta, ElementsAre("\1771.WMF"));
  EXPECT_THAT(boxes.texts(), ElementsAre("Impossibile stampare il documento Senza cartella.",
                                         "Impossibile stampare il documento Tutti presi."));
}

TEST_F(PrintJob, PreviewEndsAJobWithoutPagesAndLeavesADirectJobAlone) {
  TPrinter direct("Diretta");
  direct.Preview();
  EXPECT_NE(find_window("Diretta"), nullptr);

  TPrinter empty("Vuota", {.lPreview = true});
  // Kept aside to ask about the handle after the job has ended; GetObjectType gives 0 for one that
  // no longer exists.
  HDC printer = empty.hDC;
  empty.Preview();
  EXPECT_EQ(find_window("Vuota"), nullptr);
  EXPECT_EQ(GetObjectType(printer), 0U);
}

TEST_F(PrintJob, EndReturnsToTheRecordAndASecondEndDoesNothing) {
  DBCREATE("CLIENTI", {{"NOME", 'C', 10}});
  // No table is open when this job starts, so it has no record to return to and End leaves the
  // pointer on the ninth.
  TPrinter before_table("Prima", {.lPreview = true});
  DBUSEAREA("CLIENTI");
  for (int count = 0; count < 9; ++count) DBAPPEND();
  before_table.End();
  EXPECT_EQ(RECNO(), 9);

  DBGOTO(7);
  // The job notes record 7 here, and End goes back to it from the top of the table.
  TPrinter job("Prova", {.lPreview = true});
  print_page(job, "uno");
  DBGOTOP();
  job.End();
  EXPECT_EQ(RECNO(), 7);

  DBGOTOP();
  // Has the name of the page file that the first End erased, so a second End that erased again
  // would destroy it.
  put_file("\1771.WMF", "the page of a later job");
  job.End();
  EXPECT_EQ(RECNO(), 1);
  EXPECT_TRUE(file_exists("\1771.WMF"));
}

TEST_F(PrintJob, ABreakInTheMiddleGivesTheWindowBackAndClosesTheDocument) {
  const CallerWindow window;
  // A function of its own, so that the unwinding has destroyed the job before the checks begin.
  const auto abandoned_job = [] {
    TPrinter job("Prova");
    print_page(job, "uno");
    job.StartPage();
    throw Break{};
  };
  EXPECT_THROW(abandoned_job(), Break);
  EXPECT_TRUE(window.enabled());
  EXPECT_EQ(find_window("Prova"), nullptr);
  // The page left open may come out too, so only the finished one is required.
  EXPECT_THAT(spooled_pages(), testing::Contains("uno"));
}

TEST_F(PrintJob, AQuitRaisedWhileTheDialogClosesStillEndsTheJob) {
  const CallerWindow window;
  const auto interrupted_job = [] {
    TPrinter job("Prova");
    print_page(job, "uno");
    // It stays set while the unwinding destroys the job, and an exception that left the destructor
    // then would terminate the program.
    job.oDlg->bValid = []() -> bool { throw Quit{}; };
    job.End();
  };
  EXPECT_THROW(interrupted_job(), Quit);
  EXPECT_TRUE(window.enabled());
  EXPECT_EQ(find_window("Prova"), nullptr);
  EXPECT_THAT(spooled_pages(), ElementsAre("uno"));
}

TEST_F(PrintJob, TwoHundredJobsLeaveNoHandleBehind) {
  const auto print_jobs = [](int count) {
    for (int number = 0; number < count; ++number) {
      TPrinter job("Prova", {.lPreview = number % 2 == 1});
      print_page(job, "uno");
      // The remainders by 2 and 3 combine direct and preview jobs with both ways of ending: number
      // 0 is direct and left to the destructor, 1 a preview with End, 2 direct with End, 3 a
      // preview left to the destructor.
      if (number % 3 != 0) job.End();
    }
  };
  // One job of each kind runs before the count, so that handles created once and then kept are
  // already in it.
  print_jobs(2);
  const HandleCounts before = handle_counts();
  print_jobs(200);
  EXPECT_EQ(handle_counts(), before);
}

}  // namespace
}  // namespace voltarix::test
