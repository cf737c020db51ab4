// VOLTARIX.EXE itself, judged by what leaves the spooler.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <set>

#include "runtime/text.h"
#include "system/ini.h"
#include "tests/print/print_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/folder_link.h"
#include "tests/support/host_shell.h"
#include "tests/support/pixels.h"
#include "tests/support/wait_for.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

/// A message box of another process, as it was on the screen.
struct SeenMessage {
  std::string text;  ///< Lines end in CR LF.
  RECT frame{};
};

/// Waits for the message box of a process and presses a button. The box is saved as the screenshot `picture`.
SeenMessage dismiss_message(const ChildProcess& process, int button = IDOK, const std::string& picture = {}) {
  constexpr int kMessageTextId = 0xFFFF;
  HWND box = nullptr;
  const bool shown = wait_for([&] {
    box = FindWindowA(nullptr, "Attenzione");
    DWORD owner = 0;
    GetWindowThreadProcessId(box, &owner);
    return owner == process.id() && IsWindowVisible(box);
  });
  if (!shown) return {"no message"};
  std::array<char, 1000> text{};
  SendDlgItemMessageA(box, kMessageTextId, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  SeenMessage seen{text.data()};
  GetWindowRect(box, &seen.frame);
  if (!picture.empty()) save_screenshot(box, picture);
  PostMessageA(box, WM_COMMAND, button, 0);
  return seen;
}

class Program : public testing::Test {
 protected:
  static ChildProcess start(const std::string& arguments) {
    return ChildProcess(built_program("VOLTARIX.EXE"), arguments);
  }

  /// Runs the program, which must print one job of one page.
  SpooledJob run(const std::string& arguments) {
    EXPECT_EQ(start(arguments).wait(), 0U);
    SpooledJob job = spooler.next_job();
    EXPECT_EQ(job.page_count(), 1);
    EXPECT_FALSE(spooler.has_job());
    return job;
  }

  SpooledJob print(const std::string& bytes) {
    put_file("JOB.PRN", bytes);
    return run("JOB.PRN Prova");
  }

  /// Runs the program, which must show one message and print nothing. Returns the message.
  std::string complaint(const std::string& arguments) { return complaint_as_seen(arguments).text; }

  SeenMessage complaint_as_seen(const std::string& arguments, const std::string& picture = {}) {
    ChildProcess process = start(arguments);
    SeenMessage message = dismiss_message(process, IDOK, picture);
    EXPECT_EQ(process.wait(), 0U);
    EXPECT_FALSE(spooler.has_job());
    return message;
  }

  ScratchFolder folder;
  Spooler spooler;
};

/// The dots of an 8-pin page, as a raw PBM image at 120 x 72 dpi holds them.
std::set<Area> dots_of_image(const std::string& image, int width, int height, int first_column) {
  const int stride = (width + 7) / 8;
  const std::string_view bits = std::string_view(image).substr(image.size() - stride * height);
  std::set<Area> dots;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if ((bits[y * stride + x / 8] & (0x80 >> x % 8)) == 0) continue;
      const int twelfths = 12 * 200 + 100 * y;
      const int left = 60 + 5 * (x - first_column);
      dots.insert({(twelfths + 6) / 12, left, (twelfths + 75 + 6) / 12, left + 5});
    }
  }
  return dots;
}

TEST_F(Program, PutsEachDotOnItsPixels) {
  const SpooledJob job = print("\033L\2\0\200\1\r\033J\330  \033L\1\0\300"s);
  EXPECT_THAT(job.page(1).fills, ElementsAre(Area{200, 60, 206, 65}, Area{258, 65, 265, 70},
                                             Area{800, 180, 806, 185}, Area{808, 180, 815, 185}));
  EXPECT_EQ(job.pixels(1, {.bottom = 250, .right = 250}).ink(), (Area{200, 60, 206, 65}));
}

TEST_F(Program, PutsEachWordOnItsLineAndColumn) {
  const SpooledJob job = print("A B\r\n\033l\5\n\033A\14Caff\212 caldo\n\033l\0bordo\nfine\nperso\032"s);
  EXPECT_THAT(job.page(1).words,
              ElementsAre(word_at(103, 3925, "AB"), word_at(308, 327, "Caffè"), word_at(308, 687, "caldo"),
                          word_at(411, 0, "bordo"), word_at(513, 0, "fine")));
}

// Forms space their lines out with runs of line feeds, and each moves down by one line step of its own.
TEST_F(Program, PutsTheLinesAfterRunsOfLineFeedsOnTheirRows) {
  const std::string job =
      "\033A\14uno\n\n\n\ndue\n" + std::string(50, '\n') + "tre\n" + std::string(5000, '\n') + "perso\n";
  const std::map<int, std::string> words{{1, "uno"}, {5, "due"}, {56, "tre"}};
  std::vector<PrintedWord> expected;
  double row = 0.1;
  for (int line = 1; line <= words.rbegin()->first; ++line) {
    row += 0.99 * kPage600.bottom / 66;
    if (words.contains(line)) {
      expected.push_back(word_at(static_cast<int>(row), column_x(66), words.at(line)));
    }
  }
  EXPECT_EQ(print(job).page(1).words, expected);
}

TEST_F(Program, PrintsTheBeginningOfAnEndlessLineInTheCodePageOfAllOfIt) {
  const SpooledJob job = print("\033A\14\033l\00120\xF8 " + std::string(1'000'000, 'x') + "\x82\nfine\n");
  EXPECT_THAT(job.page(1).lines(), ElementsAre(testing::StartsWith("20° xxx"), "fine"));
  EXPECT_LT(job.page(1).lines()[0].size(), 10'000U);
}

// The device would clip all of it away, but the spooler would still get it.
TEST_F(Program, LeavesOutWhatRunsOffThePaperAndPrintsTheSamePage) {
  const auto image = [](int columns, char pins) {
    return "\033L"s + static_cast<char>(columns % 256) + static_cast<char>(columns / 256) +
           std::string(columns, pins) + '\r';
  };
  const auto lines = [](int first, int last) {
    std::string text;
    for (int line = first; line <= last; ++line) text += "riga " + std::to_string(line) + "\r\n";
    return text;
  };
  // The 66th line and the band at the foot begin on the paper and end off it, as the 940th column does.
  const std::string to_the_foot =
      "\033J\377\033J\377\033J\377\033J\377\033J\377\033J\377\033J\377\033J\377\033J\377\033J\115";
  const std::string job = "\033A\014" + image(1000, '\xFF') + lines(1, 30) + "\033l\377fuori\r\n\033l\074" +
                          lines(31, 65) + to_the_foot + image(10, '\xFF');
  const std::string cut = "\033A\014" + image(940, '\xFF') + lines(1, 30) + "\033l\377\r\n\033l\074" +
                          lines(31, 65) + to_the_foot + image(10, '\xF0');
  const std::string beyond = lines(66, 3000) + std::string(5000, 'x') + "\r\n\033J\377" + image(10, '\xFF');

  const PrintedPage whole = print(job + beyond).page(1);
  const PrintedPage paper = print(cut).page(1);
  EXPECT_TRUE(whole.words == paper.words) << whole.words.size() << " words for " << paper.words.size();
  EXPECT_TRUE(whole.fills == paper.fills) << whole.fills.size() << " dots for " << paper.fills.size();
  EXPECT_EQ(paper.lines().back(), "riga 65");
  EXPECT_THAT(paper.fills, IsSupersetOf({Area{200, 4755, 206, 4760}, Area{6814, 60, 6820, 65}}));
}

TEST_F(Program, GivesTheSpoolerThirtyOneCharactersOfTheName) {
  put_file("A JOB.PRN", "A\n");
  const SpooledJob job = run(R"(//SWITCH "a job.prn" "Fattura n. 42 del Caffè della Libertà" ignored)");
  EXPECT_EQ(job.title(), "Fattura n. 42 del Caffè della L");
  EXPECT_THAT(job.page(1).lines(), ElementsAre("A"));
}

TEST_F(Program, PrintsABlankPageForAnEmptyOrMissingJob) {
  put_file("EMPTY.PRN", "");
  for (const char* arguments : {"EMPTY.PRN", "MISSING.PRN", ""}) {
    const SpooledJob job = run(arguments);
    EXPECT_EQ(job.title(), "") << arguments;
    EXPECT_THAT(job.page(1).words, IsEmpty()) << arguments;
    EXPECT_THAT(job.page(1).fills, IsEmpty()) << arguments;
  }
}

TEST_F(Program, ErasesNoFileThroughALinkThatLooksLikeALeftover) {
  const LinkTarget target("OUTSIDE\\CLIENTI.DBF");
  make_file_link("\1771.WMF", target.path());
  EXPECT_THAT(print("A\n").page(1).lines(), ElementsAre("A"));
  EXPECT_EQ(target.state(), target.first);
  EXPECT_TRUE(file_exists("\1771.WMF"));
}

TEST_F(Program, PrintsWhatPrecedesATruncatedSequence) {
  for (const std::string& ending :
       {"\033"s, "\033J"s, "\033l"s, "\033A"s, "\033L"s, "\033L\5"s, "\033L\377\377\0"s}) {
    const SpooledJob job = print("A\n\033L\1\0\200"s + ending);
    EXPECT_THAT(job.page(1).lines(), ElementsAre("A")) << ending;
    EXPECT_THAT(job.page(1).fills, ElementsAre(Area{200, 60, 206, 65})) << ending;
  }
}

TEST_F(Program, PrintsOnePageOfRandomBytes) {
  std::mt19937 random(42);
  std::string bytes(20'000, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  EXPECT_THAT(print(bytes + "\033L\xE8\x03" + bytes.substr(0, 1000)).page(1).fills, testing::Not(IsEmpty()));
}

TEST_F(Program, ReportsAJobThatCannotBeRead) {
  const OwnedHandle still_being_written = FCREATE("job.prn");
  EXPECT_EQ(complaint("job.prn Prova"), "Impossibile aprire il file JOB.PRN.");
}

// Windows takes no name of more than 260 characters, nor one with a character that no name may hold: such a
// job may well be there, so it is not printed as a missing one. A wildcard names no single job, whether
// something matches it or not, and nor does the name of a folder, or one that ends as a folder's does.
TEST_F(Program, ReportsAJobThatItsNameCannotReach) {
  std::string folders;
  for (int level = 1; level <= 12; ++level) folders += "cartella_di_lavoro_" + std::to_string(level) + "/";
  host_shell("mkdir -p " + folders + " && printf 'A\\n' >" + folders + "JOB.PRN");
  host_shell("mkdir archivio && printf 'A\\n' >archivio/JOB.PRN");
  put_file("JOB.PRN", "A\n");
  const std::string long_name = folder.path() + "\\" + STRTRAN(folders, "/", "\\") + "JOB.PRN";
  ASSERT_GT(long_name.size(), 260U);
  for (const std::string& name :
       {long_name, "JOB|.PRN"s, "JOB<.PRN"s, "JOB*.PRN"s, "J?B.PRN"s, "NOSUCH*.PRN"s, "NOSUCH?.PRN"s,
        "archivi?\\JOB.PRN"s, "*\\JOB.PRN"s, "JOB.PRN\\"s, "JOB.PRN/"s, "NOSUCH\\"s, "cartella_di_lavoro_1"s,
        folder.path() + "\\cartella_di_lavoro_1\\cartella_di_lavoro_2", "C:"s}) {
    const SeenMessage message =
        complaint_as_seen('"' + name + "\" Prova", name == long_name ? "long_job_name" : "");
    EXPECT_EQ(STRTRAN(message.text, "\r\n", ""), "Impossibile aprire il file " + UPPER(name) + ".");
    // The whole box is on the screen, the path broken into lines.
    EXPECT_GE(message.frame.left, 0) << name;
    EXPECT_LE(message.frame.right, GetSystemMetrics(SM_CXSCREEN)) << name;
  }
}

// The longest name that Windows takes, with blanks and in other case than on the disk, is a job like any
// other.
TEST_F(Program, PrintsAJobUnderTheLongestPath) {
  constexpr std::size_t kLongestPath = MAX_PATH - 1;
  std::string folders;
  std::string name = folder.path();
  while (name.size() + 2 * 22 < kLongestPath) {
    folders += "Archivio fatture 2027/";
    name += "\\archivio FATTURE 2027";
  }
  const std::string file = "Fattura" + std::string(kLongestPath - name.size() - 15, '_') + " 42.prn";
  host_shell("mkdir -p '" + folders + "' && printf 'A\\n' >'" + folders + file + "'");
  name += "\\" + UPPER(file);
  ASSERT_EQ(name.size(), kLongestPath);
  EXPECT_THAT(run('"' + name + "\" Prova").page(1).lines(), ElementsAre("A"));
  // A whole path in the form that Windows takes as it stands, whose "?" is no wildcard.
  put_file("JOB.PRN", "B\n");
  EXPECT_THAT(run("\"\\\\?\\" + folder.path() + "\\JOB.PRN\" Prova").page(1).lines(), ElementsAre("B"));
}

// As long as a text of the build may be, but at most 8 TB: more than the 2 GB of addresses of a 32-bit
// process, or than the memory of a 64-bit one. The file system holds it sparse, so it costs no disk.
TEST_F(Program, ReportsAJobTooLargeToHold) {
  const std::uint64_t size = std::min<std::uint64_t>(std::string().max_size(), std::uint64_t{8} << 40);
  host_shell("truncate -s " + std::to_string(size) + " HUGE.PRN");
  EXPECT_EQ(complaint("HUGE.PRN Prova"), "Impossibile aprire il file HUGE.PRN.");
}

TEST_F(Program, ReportsThatThereIsNoPrinter) {
  put_file("JOB.PRN", "A\n\033L\1\0\200"s);
  const std::string default_printer = GETPROFSTRING("windows", "device");
  WriteProfileStringA("windows", "device", nullptr);
  EXPECT_EQ(complaint("JOB.PRN Prova"), "Impossibile trovare la stampante .");
  WriteProfileStringA("windows", "device", default_printer.c_str());
}

TEST_F(Program, ReportsADocumentThatTheSpoolerRefuses) {
  put_file("JOB.PRN", "A\n");
  const SpoolerOutage outage;
  EXPECT_EQ(complaint("JOB.PRN Prova"), "Impossibile stampare il documento Prova.");
}

TEST_F(Program, AnErrorReportNamesTheLineOfMainAndLeavesNoOpenDocument) {
  // A copy that cannot find its progress dialog.
  const std::string program = file_bytes(built_program("VOLTARIX.EXE"));
  put_file("DAMAGED.EXE", STRTRAN(program, "P\0R\0I\0N\0T\0D\0L\0G"s, "P\0R\0I\0N\0T\0D\0L\0X"s));
  ChildProcess process(folder.path() + "\\DAMAGED.EXE", "JOB.PRN Prova");
  const std::string report = dismiss_message(process, IDCANCEL).text;
  EXPECT_EQ(process.wait(), 0U);
  EXPECT_THAT(report,
              testing::MatchesRegex("Error GuiKit/3 .*PRINTDLG.*\r\nFunction: MAIN  Line: \\d\\d+\r\n\r\n"
                                    "Inviare rapporto di errore via email\\?"));
  EXPECT_EQ(spooler.next_job().page_count(), 0);
}

TEST_F(Program, APageFromARealDriverComesOutDotForDot) {
  constexpr int kWidth = 992;
  constexpr int kHeight = 842;
  constexpr int kDriverMargin = 30;  // The driver leaves out the quarter inch that its printer cannot reach.
  const std::string page =
      " -r120x72 -sPAPERSIZE=a4 -c '/Times-Bold findfont 30 scalefont setfont 100 700 moveto (Bolla 7) show "
      "newpath 300 400 50 0 360 arc stroke 90 90 moveto 500 200 lineto stroke "
      "400 600 60 40 rectfill showpage'";
  host_shell("gs -q -sDEVICE=okiibm -o JOB.PRN" + page);
  const std::set<Area> expected =
      dots_of_image(host_shell("gs -q -sDEVICE=pbmraw -o -" + page), kWidth, kHeight, kDriverMargin);
  ASSERT_GT(expected.size(), 4000U);

  std::vector<Area> dots = run("JOB.PRN").page(1).fills;
  std::ranges::sort(dots);
  EXPECT_TRUE(std::ranges::equal(dots, expected)) << dots.size() << " dots for " << expected.size();
}

TEST_F(Program, PrintsTheExampleInvoice) {
  const SpooledJob job = print(file_bytes(VOLTARIX_SOURCE_DIR "/examples/fattura.prn"));
  EXPECT_THAT(job.page(1).lines(), IsSupersetOf({"Via dei Tostatori 18 - 47121 Forlì (FC)",
                                                 "CF-114 Caffè arabica del Perù kg 12 24,80 297,60 22%"}));
  EXPECT_GT(job.page(1).fills.size(), 10'000U);
}

}  // namespace
}  // namespace voltarix::test
