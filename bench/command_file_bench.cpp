// Reading a command file must take time in proportion to its keys.

#include <string>

#include "bench/support/measure.h"
#include "system/command_file.h"
#include "tests/support/scratch_folder.h"

namespace voltarix {
namespace {

constexpr int kSmall = 2'000;
constexpr int kLarge = 200'000;
constexpr int kSmallReads = kLarge / kSmall;
constexpr double kAllowedRatio = 2;

/// A SETVIEW of `areas` work areas with a bag each, as a foreign program may write it: every area number
/// stands once, so that nothing is refused before it has been read.
std::string view_request(int areas) {
  std::string tables = "[Table]\r\n";
  std::string aliases = "[Alias]\r\n";
  std::string bags;
  for (int area = 1; area <= areas; ++area) {
    const std::string n = std::to_string(area);
    tables += "Table" + n + "=C:\\GESTIONALE\\DATI\\T" + n + ".DBF\r\n";
    aliases += "Alias" + n + "=T" + n + "\r\n";
    bags += "[Index" + n + "]\r\nIndex1=C:\\GESTIONALE\\DATI\\T" + n + ".CDX\r\n";
  }
  return "[Command]\r\nCommand=SETVIEW\r\n" + tables + aliases + bags +
         "[Select]\r\nAlias=T1\r\n[Order]\r\nOrdTag=\x7fVIEW1\r\nOrdKey=NAME\r\nOrdCur=N\r\nOrdUni=N\r\n";
}

/// A SETVIEW that a hostile program may drop: one area listed `repeats` times, with as many bags.
std::string repeated_area(int repeats) {
  std::string tables = "[Table]\r\n";
  std::string bags = "[Index1]\r\n";
  for (int repeat = 1; repeat <= repeats; ++repeat) {
    tables += "Table1=C:\\GESTIONALE\\DATI\\T.DBF\r\n";
    bags += "Index" + std::to_string(repeat) + "=C:\\GESTIONALE\\DATI\\T.CDX\r\n";
  }
  return "[Command]\r\nCommand=SETVIEW\r\n" + tables + bags;
}

int run() {
  const test::ScratchFolder folder;
  test::put_file("CMD_SMALL.INI", view_request(kSmall));
  test::put_file("CMD_LARGE.INI", view_request(kLarge));
  test::put_file("CMD_SMALL_REPEATS.INI", repeated_area(kSmall));
  test::put_file("CMD_LARGE_REPEATS.INI", repeated_area(kLarge));

  bench::Report report;
  report.at_most("command file, reading 200,000 areas / 100 times 2,000",
                 bench::time_ratio([] { read_view_request("CMD_LARGE.INI"); },
                                   [] {
                                     for (int read = 0; read < kSmallReads; ++read) {
                                       read_view_request("CMD_SMALL.INI");
                                     }
                                   }),
                 kAllowedRatio);
  report.at_most("command file, one area repeated 200,000 times / 100 times 2,000",
                 bench::time_ratio([] { read_view_request("CMD_LARGE_REPEATS.INI"); },
                                   [] {
                                     for (int read = 0; read < kSmallReads; ++read) {
                                       read_view_request("CMD_SMALL_REPEATS.INI");
                                     }
                                   }),
                 kAllowedRatio);
  return report.exit_code();
}

}  // namespace
}  // namespace voltarix

int main() { return voltarix::run(); }
