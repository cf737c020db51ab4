/*
 * Raises errors and compares the message boxes, the NETERR flag and the exception that follows.
 * There are three outcomes: a known disk or file trouble shows its message and throws Break, a
 * conflict or a division by zero passes without a box, and any other error is reported with an
 * offer to mail it and throws Quit. The mail tests replace the registered mail program by one that
 * writes down its arguments, so that the link can be compared byte by byte.
 */
#include "library/core/error_handler.h"

#include <gmock/gmock.h>

#include "runtime/call_site.h"
#include "tables/commands.h"
#include "tests/support/child_process.h"
#include "tests/support/message_boxes.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/started_library.h"
#include "tests/support/wait_for.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Ends the reports that offer a mail. The messages that lead to a Break come without it.
constexpr const char* kQuestion = "\r\n\r\nInviare rapporto di errore via email?";

/// Makes a program that records its arguments in `file` the mail program while it lives.
class MailProgram {
 public:
  explicit MailProgram(const std::string& file) {
    // The shell puts the link in place of %1. The quotes keep it one argument only as long as the
    // link holds no quote itself.
    const std::string command = '"' + built_program("argument_recorder.exe") + "\" \"" + file + "\" \"%1\"";
    // Gives the registry call room to write into. The string keeps this full length with zeros
    // behind the text, so the destructor passes c_str(), which ends at the first zero.
    previous_.resize(MAX_PATH);
    LONG size = MAX_PATH;
    RegQueryValueA(HKEY_CLASSES_ROOT, kKey, previous_.data(), &size);
    RegSetValueA(HKEY_CLASSES_ROOT, kKey, REG_SZ, command.c_str(), 0);
  }
  ~MailProgram() { RegSetValueA(HKEY_CLASSES_ROOT, kKey, REG_SZ, previous_.c_str(), 0); }
  // A copy would write the old command back when it ends, while the original still needs its own.
  MailProgram(const MailProgram&) = delete;
  MailProgram& operator=(const MailProgram&) = delete;

 private:
  static constexpr const char* kKey = R"(mailto\shell\open\command)";
  std::string previous_;
};

class ErrorHandling : public ::testing::Test {
 protected:
  StartedLibrary library;
  MessageBoxAnswerer boxes;
};

TEST_F(ErrorHandling, DiskAndFileTroublesGetTheirMessageAndABreak) {
  // The same osCode can lead to different messages: 5 means a full disk with subCode 2016 but a
  // refused file with genCode 21.
  const std::vector<std::pair<Error, std::string>> cases = {
      {{.osCode = 21}, "Disco A:X.DBF non pronto."},
      {{.osCode = 27}, "Disco A:X.DBF non formattato."},
      {{.osCode = 31}, "Disco A:X.DBF non formattato."},
      {{.subCode = 2016, .osCode = 19}, "Disco A:X.DBF protetto da scrittura."},
      {{.osCode = 82}, "Directory A:X.DBF piena."},
      {{.subCode = 2016, .osCode = 5}, "Spazio sul disco A:X.DBF insufficiente."},
      {{.genCode = 21, .osCode = 5}, "Impossibile accedere al file A:X.DBF."},
      {{.genCode = 20, .osCode = 1920}, "Impossibile accedere al file A:X.DBF."},
      {{.osCode = 3}, "Percorso A:X.DBF non trovato."},
      {{.genCode = 32, .osCode = 2}, "Impossibile aprire il file A:X.DBF."},
      {{.genCode = 32}, "Il file A:X.DBF risulta corrotto."},
      {{.subCode = 1012}, "Il file A:X.DBF risulta corrotto."},
      {{.genCode = 1001, .subCode = 7, .subSystem = "OLE", .description = "No member", .operation = "Move"},
       "Error OLE/7  No member: a:x.dbf\r\nFunction:   Line: 0"},
  };
  // Takes a copy, since the table is const and the file name is filled in here. The name is given
  // in small letters: the fixed messages show it in capitals, the general line as it is.
  for (auto [error, message] : cases) {
    error.fileName = "a:x.dbf";
    EXPECT_THROW(raise_or_default(error), Break);
    EXPECT_EQ(boxes.shown().back().text, message);
    EXPECT_EQ(boxes.shown().back().style, MB_OK | MB_ICONINFORMATION);
  }
  // None of these troubles may look like a conflict with another user.
  EXPECT_FALSE(NETERR());
}

TEST_F(ErrorHandling, DivisionByZeroAndConflictsPassQuietly) {
  // The division goes on with 0 as its result.
  EXPECT_EQ(raise_or_substitute({.genCode = gen_code::kZeroDivisor}), 0);
  EXPECT_FALSE(NETERR());
  for (const Error& conflict : {Error{.genCode = 21, .osCode = 32}, Error{.genCode = 40}}) {
    // Clears the flag, so that the second conflict has to set it again and cannot pass on what the
    // first one left.
    NETERR(false);
    raise_or_default(conflict);
    EXPECT_TRUE(NETERR());
  }
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_F(ErrorHandling, AnyOtherErrorIsReportedAndEndsTheProgram) {
  const CallSite site("STAMPA");
  // Declines the mail; otherwise the registered mail program would be started.
  boxes.answer_next_with(IDCANCEL);
  // A conflict in an operation that cannot fail quietly is such an error.
  EXPECT_THROW(raise_error({.genCode = 21, .osCode = 32, .severity = 1, .operation = "USE"}), Quit);
  EXPECT_THAT(boxes.texts(), ElementsAre("Warning ?\?\?/?\?\?: USE\r\nFunction: STAMPA  Line: " +
                                         std::to_string(site.line()) + kQuestion));
  EXPECT_TRUE(take_quit_message());
}

TEST_F(ErrorHandling, AnIntactTableOfAnotherVersionIsReportedAndNotCalledDamaged) {
  // One field NAME C(4) holding "Anna", in the layout of version 0x03 but marked 0x83.
  std::string table("\x83\x7e\x0c\x1e\x01\0\0\0\x41\0\x05\0", 12);
  table.resize(32, '\0');
  table += std::string("NAME\0\0\0\0\0\0\0C\0\0\0\0\x04", 17);
  table.resize(64, '\0');
  put_file("OLD.DBF", table + "\x0d Anna\x1a");
  boxes.answer_next_with(IDCANCEL);
  EXPECT_THROW(DBUSEAREA("OLD"), Quit);
  ASSERT_EQ(boxes.texts().size(), 1U);
  EXPECT_THAT(boxes.texts()[0], StartsWith("Error DBFCDX/3007  File format not supported: "));
  EXPECT_THAT(boxes.texts()[0], HasSubstr("OLD.DBF\r\nFunction: "));
  EXPECT_THAT(boxes.texts()[0], EndsWith(kQuestion));
  EXPECT_TRUE(take_quit_message());
}

TEST_F(ErrorHandling, OkHandsTheMailProgramOneArgumentWhateverTheReportHolds) {
  // The full path lets the recorder find the file whatever folder it is started in.
  const MailProgram mail(library.path() + "\\MAIL");
  boxes.answer_next_with(IDOK);
  // The file name begins with a quote, which would close the quotes around %1 and turn the rest
  // into further arguments if it were not escaped.
  EXPECT_THROW(raise_error({.subCode = 1, .subSystem = "X", .fileName = "\" /attach \"C:"}), Quit);

  // The file exists a moment before the rename lets go of it.
  ASSERT_TRUE(wait_for([] { return read_file("MAIL").has_value(); }));
  // The recorder writes one line for each argument, so a single line break at the end proves that
  // there was one.
  EXPECT_EQ(file_bytes("MAIL"), error_mail_link(built_program("library_core_tests.exe"),
                                                "Error X/1: \" /attach \"C:;Function:   Line: 0") +
                                    "\n");
}

// Characters that separate fields in a link are escaped, so "&cc=" stays part of the body. A
// semicolon in the report becomes a line break, while one in the program's path is kept as %3b.
TEST(ErrorMail, NoTextCanAddAFieldToTheLink) {
  EXPECT_EQ(
      error_mail_link("C:\\R&S;\\v.exe", "è 5%&cc=\"x\"#?;2"),
      "mailto:?subject=Rapporto%20di%20errore&body=Applicazione%3a%20C%3a%5cR%26S%3b%5cv.exe%0d%0a%0d%0a"
      "%c3%a8%205%25%26cc%3d%22x%22%23%3f%0d%0a2");
}

}  // namespace
}  // namespace voltarix::test
