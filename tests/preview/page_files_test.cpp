// Copies of a program that preview in one folder, in one Wine session and in two.

#include <memory>
#include <string>
#include <vector>

#include "preview/reprint.h"
#include "tests/print/print_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/host_shell.h"
#include "tests/support/other_session.h"
#include "tests/support/wait_for.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Another copy of the program, in our session or in a session of its own, that takes the steps of
/// preview_peer.cpp.
class Copy {
 public:
  Copy(bool other_session, const std::vector<std::string>& steps) {
    if (other_session) {
      session_ = std::make_unique<OtherSession>("preview_peer.exe", steps);
    } else {
      std::string arguments;
      for (const std::string& step : steps) arguments += " \"" + step + "\"";
      process_ = std::make_unique<ChildProcess>(built_program("preview_peer.exe"), arguments);
    }
  }

  /// Waits for the copy to end, as it does after its last step.
  void wait() {
    if (session_) {
      session_->wait();
    } else {
      process_->wait();
    }
  }

  /// Ends the copy at once, as a crash does.
  void kill() {
    if (session_) {
      session_->kill();
    } else {
      process_->kill();
    }
  }

 private:
  std::unique_ptr<OtherSession> session_;
  std::unique_ptr<ChildProcess> process_;
};

class PageFiles : public PrintTest, public testing::WithParamInterface<bool> {
 protected:
  /// A copy that starts and ends at once, whose start-up erases what it takes for leftovers.
  void start_and_end_a_copy() { Copy(GetParam(), {}).wait(); }

  /// The lines of the one page of the next job.
  std::vector<std::string> next_page() {
    const SpooledJob job = spooler.next_job();
    EXPECT_EQ(job.page_count(), 1);
    return job.page(1).lines();
  }

  /// Prints our page as the preview's print button does.
  std::vector<std::string> our_printed_page() {
    reprint(job, {.printer = job.cModel});
    return next_page();
  }

  static bool signalled(const std::string& name) {
    return wait_for([&] { return file_exists(name); });
  }

  TPrinter job{"COPIA A", {.lPreview = true}};

  void SetUp() override {
    draw_page(job, [](TPrinter& printer, const TFont& font) { printer.Say(500, 500, "COPIA A", font); });
    job.CloseWnd();
  }
};

TEST_P(PageFiles, EachCopyPrintsItsOwnPageAndKeepsItWhileOthersEndOrStart) {
  Copy other(GetParam(), {"record:COPIA B", "print", "+PRINTED", "?END", "end"});
  ASSERT_TRUE(signalled("PRINTED"));
  EXPECT_THAT(next_page(), ElementsAre("COPIA B"));
  EXPECT_THAT(our_printed_page(), ElementsAre("COPIA A"));

  FCREATE("END");
  other.wait();
  EXPECT_THAT(our_printed_page(), ElementsAre("COPIA A"));
  start_and_end_a_copy();
  EXPECT_THAT(our_printed_page(), ElementsAre("COPIA A"));

  EXPECT_THAT(boxes.texts(), IsEmpty());
  EXPECT_THAT(DIRECTORY("\177*.*"), testing::SizeIs(1));
  job.End();
  EXPECT_THAT(DIRECTORY("\177*.*"), IsEmpty());
}

TEST_P(PageFiles, TheNextStartUpErasesTheLeftoversOfACopyThatDied) {
  Copy dead(GetParam(), {"record:COPIA B", "+RECORDED", "?NEVER"});
  ASSERT_TRUE(signalled("RECORDED"));
  dead.kill();
  EXPECT_THAT(DIRECTORY("\177*.*"), testing::SizeIs(2));
  start_and_end_a_copy();
  ASSERT_THAT(DIRECTORY("\177*.*"), testing::SizeIs(1));
  EXPECT_EQ(DIRECTORY("\177*.*")[0].name, "\1771.WMF");
  EXPECT_THAT(our_printed_page(), ElementsAre("COPIA A"));
}

INSTANTIATE_TEST_SUITE_P(InOneSessionAndInTwo, PageFiles, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "OtherSession" : "SameSession";
                         });

bool holds_a_page(const std::string& name) {
  try {
    return !metafile_records(name, META_EXTTEXTOUT).empty();
  } catch (const std::runtime_error&) {
    return false;
  }
}

// A copy that died left its pages, and ours takes their names while another user's copy starts and clears
// such leftovers away. The pages that a preview holds are never among them, however the two meet.
TEST_F(PrintTest, APageNameTakenOverFromADeadCopyIsNotClearedAwayUnderThePreview) {
  Copy cleaner(true, {"+CLEANING", "clean-up:STOP"});
  ASSERT_TRUE(wait_for([] { return file_exists("CLEANING"); }));
  std::vector<std::string> lost;
  for (int round = 0; round < 200; ++round) {
    for (int page = 1; page <= 5; ++page)
      put_file("\177" + std::to_string(page) + ".WMF", "a dead copy's page");
    TPrinter preview("Prova", {.lPreview = true});
    for (int page = 1; page <= 5; ++page) {
      draw_page(preview, [](TPrinter& printer, const TFont& font) { printer.Say(500, 500, "Prova", font); });
    }
    for (const std::string& name : preview.aMeta) {
      if (!holds_a_page(name)) lost.push_back(name);
    }
  }
  FCREATE("STOP");
  cleaner.wait();
  EXPECT_THAT(lost, IsEmpty());
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

// The copy runs in a session of its own, in which its work folder is a disk of 64 KB: a full disk of its own.
TEST_F(PrintTest, APageThatDoesNotFitOnTheDiskIsLeftOutWithItsFile) {
  ASSERT_TRUE(CreateDirectoryA("SMALL", nullptr));
  const std::string copy = shell_quoted(VOLTARIX_SOURCE_DIR "/tools/wine/run") + " " +
                           host_path(built_program("preview_peer.exe")) +
                           " 'folder:SMALL\\' book:COPIA report:REPORT </dev/null >/dev/null 2>&1";
  host_shell("unshare -rm sh -c " + shell_quoted("mount -t tmpfs -o size=64k tmpfs SMALL && " + copy));
  EXPECT_EQ(file_bytes("REPORT"),
            "SMALL\\\1771.WMF\n"
            "file \1771.WMF\n"
            "box Impossibile stampare il documento COPIA.\n");
}

}  // namespace
}  // namespace voltarix::test
