// Reading a command file must take time in proportion to its keys, and memory within a small part of a 32-bit
// server's; and no view that a file asks for may take the server past such a part.

#include <windows.h>
// psapi.h needs windows.h before it.
#include <psapi.h>

#include <cstdio>
#include <limits>
#include <string>

#include "bench/support/measure.h"
#include "system/command_file.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/view_requests.h"
#include "tests/support/wait_for.h"
#include "win32/table_storage.h"

namespace voltarix {
namespace {

constexpr int kSmall = 640;
constexpr int kLarge = 64'000;
constexpr int kSmallReads = kLarge / kSmall;
constexpr double kAllowedRatio = 2;

/// A SETVIEW of `areas` work areas with a bag each, as a foreign program may write it: every area number
/// stands once, so that nothing is refused before it has been read.
std::string view_request(int areas) {
  return "[Command]\r\nCommand=SETVIEW\r\n" + test::listed_areas(areas, 1, "C:\\GESTIONALE\\DATI\\") +
         "[Select]\r\nAlias=A1\r\n[Order]\r\nOrdTag=\x7fVIEW1\r\nOrdKey=NAME\r\nOrdCur=N\r\nOrdUni=N\r\n";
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

PROCESS_MEMORY_COUNTERS memory() {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters;
}

/// The largest file of the shortest keys that the server reads, in the shape that costs it most: a bag on
/// every line.
std::string shortest_keys() {
  std::string bytes = "[Command]\nCommand=SETVIEW\n[Table]\nTable1=\n[Index1]\n";
  bytes.reserve(bytes.size() + 3 * kMostCommandNames);
  for (std::size_t name = 6; name < kMostCommandNames; ++name) bytes += "T=\n";
  return bytes;
}

void measure_memory(bench::Report& report) {
  const std::string bytes = shortest_keys();
  test::put_file("CMD_SHORTEST.INI", bytes);
  read_view_request("CMD_SMALL.INI");  // What every read costs alike.
  const PROCESS_MEMORY_COUNTERS before = memory();
  if (read_view_request("CMD_SHORTEST.INI")->areas.front().bags.size() != kMostCommandNames - 6) {
    std::printf("the file of the shortest keys was not read whole\n");
  }
  const PROCESS_MEMORY_COUNTERS after = memory();
  // Under Wine the peak of the page file usage is only its present figure; that of the working set is a peak.
  const auto growth = static_cast<double>(after.PeakWorkingSetSize - before.WorkingSetSize);
  report.at_most("command file, memory for the largest of the shortest keys / its size",
                 growth / static_cast<double>(bytes.size()), 24);
}

/// What a 32-bit program has of memory.
constexpr double kTwoGigabytes = 2.0 * 1024 * 1024 * 1024;

/// Drops a command file and waits for the server to delete it.
bool served(const std::string& name, const std::string& bytes) {
  test::put_file("DRAFT", bytes);
  return MoveFileA("DRAFT", name.c_str()) != FALSE &&
         test::wait_for([&] { return GetFileAttributesA(name.c_str()) == INVALID_FILE_ATTRIBUTES; });
}

/// The costliest view that a file can ask for: every work area that one lists, each with the widest table.
void measure_server_memory(bench::Report& report) {
  const test::ScratchFolder folder;
  install_table_storage();
  test::create_widest_table("WIDE");
  CopyFileA(test::built_program("server_host.exe").c_str(), "SERVER.EXE", FALSE);
  const test::ChildProcess server(folder.path() + "\\SERVER.EXE", "GESTIONALE");
  const OwnedHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, server.id()));
  PROCESS_MEMORY_COUNTERS counters{};
  double peak = std::numeric_limits<double>::infinity();
  if (served("CMD_READY.INI", "") &&
      served("CMD_WIDE.INI", test::view_of_one_table("WIDE", kLastListedArea)) &&
      GetProcessMemoryInfo(process.get(), &counters, sizeof counters) != FALSE) {
    peak = static_cast<double>(counters.PeakWorkingSetSize);
  } else {
    std::printf("the server did not answer\n");
  }
  report.at_most("command file, the server's peak for the costliest view / 2 GB", peak / kTwoGigabytes, 0.25);
}

int run() {
  const test::ScratchFolder folder;
  test::put_file("CMD_SMALL.INI", view_request(kSmall));
  test::put_file("CMD_LARGE.INI", view_request(kLarge));
  test::put_file("CMD_SMALL_REPEATS.INI", repeated_area(kSmall));
  test::put_file("CMD_LARGE_REPEATS.INI", repeated_area(kLarge));

  bench::Report report;
  measure_memory(report);  // First, while the process's peak is still low.
  report.at_most("command file, reading 64,000 areas / 100 times 640",
                 bench::time_ratio([] { read_view_request("CMD_LARGE.INI"); },
                                   [] {
                                     for (int read = 0; read < kSmallReads; ++read) {
                                       read_view_request("CMD_SMALL.INI");
                                     }
                                   }),
                 kAllowedRatio);
  report.at_most("command file, one area repeated 64,000 times / 100 times 640",
                 bench::time_ratio([] { read_view_request("CMD_LARGE_REPEATS.INI"); },
                                   [] {
                                     for (int read = 0; read < kSmallReads; ++read) {
                                       read_view_request("CMD_SMALL_REPEATS.INI");
                                     }
                                   }),
                 kAllowedRatio);
  measure_server_memory(report);
  return report.exit_code();
}

}  // namespace
}  // namespace voltarix

int main() { return voltarix::run(); }
