// The cost of turning a page in the real preview window, from the key to the painted page.

#include <windows.h>

#include <algorithm>
#include <limits>
#include <string>

#include "bench/support/measure.h"
#include "kit/message_loop.h"
#include "print/line_printer.h"
#include "tests/support/script.h"
#include "tests/support/started_library.h"

namespace voltarix::bench {
namespace {

constexpr int kShortJob = 5;
constexpr int kLongJob = 500;
constexpr int kLinesPerPage = 50;
constexpr int kSweeps = 3;
constexpr int kRounds = 12;

void record(TPrinter& oPrn, int pages) {
  const TFont oFont("Courier", 0, -12, {.nLogPixelY = oPrn.nLogPixelY()});
  for (int page = 1; page <= pages; ++page) {
    oPrn.StartPage();
    SETPROW(0);
    for (int line = 1; line <= kLinesPerPage; ++line) {
      PRINTTXT({"Pagina", std::to_string(page), "riga", std::to_string(line)},
               {.oPrn = oPrn, .oFont = oFont});
    }
    oPrn.EndPage();
  }
}

void press(int key) {
  SendMessageA(GetFocus(), WM_KEYDOWN, key, 0);
  SYSREFRESH();
}

/// Back and forth over as many pages as the short job has.
void sweep() {
  for (const int key : {VK_PRIOR, VK_NEXT}) {
    for (int turn = 1; turn < kShortJob; ++turn) press(key);
  }
}

/// The best time of a sweep over the last pages of a job.
double sweep_seconds(int pages) {
  TPrinter oPrn("Bench", {.lPreview = true});
  record(oPrn, pages);
  double best = std::numeric_limits<double>::infinity();
  const auto measure = [&best] {
    press(VK_END);
    for (int count = 0; count < kSweeps; ++count) best = std::min(best, seconds(sweep));
    PostMessageA(GetActiveWindow(), WM_CLOSE, 0, 0);
  };
  test::Script script;
  script.when([] { return test::window_class(GetFocus()) == "TMETAFILE"; }, measure);
  oPrn.Preview();
  return best;
}

/// Two previews cannot be open side by side, so they take turns.
double page_turn_ratio() {
  double in_long = sweep_seconds(kLongJob);
  double in_short = sweep_seconds(kShortJob);
  for (int round = 1; round < kRounds; ++round) {
    in_long = std::min(in_long, sweep_seconds(kLongJob));
    in_short = std::min(in_short, sweep_seconds(kShortJob));
  }
  return in_long / in_short;
}

}  // namespace
}  // namespace voltarix::bench

int main() {
  const voltarix::test::StartedLibrary library;
  voltarix::bench::Report report;
  report.at_most("Turning a page of a preview of 500 pages / of 5", voltarix::bench::page_turn_ratio(), 1.5);
  return report.exit_code();
}
