// A browse must not slow down with the size of its table.

#include <random>
#include <string>

#include "bench/support/measure.h"
#include "controls/browse.h"
#include "kit/message_loop.h"
#include "runtime/settings.h"
#include "tables/commands.h"
#include "tables/orders.h"
#include "tests/support/scratch_folder.h"
#include "win32/table_storage.h"

namespace voltarix {
namespace {

constexpr int kSmall = 2'000;
constexpr int kLarge = 200'000;
// 100 times the rows may cost at most twice the time.
constexpr double kAllowedRatio = 2;

/// Opens, shared and in the order of its names, a new table of `rows` rows and a few deleted records.
void open_customers(const std::string& alias, int rows) {
  DBCREATE(alias, {{"NAME", 'C', 20}, {"CITY", 'C', 20}, {"BALANCE", 'N', 10, 2}});
  DBUSEAREA(alias, {.lNewArea = true});
  std::mt19937 random(1);
  // The extra hundredth makes up for the deletions below: 2,000 rows take 2,020 records, of which
  // every 101st, 20 in all, is deleted, and 2,000 remain.
  for (int record = 1; record <= rows + rows / 100; ++record) {
    DBAPPEND();
    FIELDPUT(1, "Cliente " + std::to_string(random()));
    FIELDPUT(2, "Comune " + std::to_string(record));
    FIELDPUT(3, record);
    if (record % 101 == 0) DBDELETE();
  }
  ORDCREATE(alias, {.cKey = "NAME"});
  DBUSEAREA(alias, {.lShared = true});
  ORDLISTADD(alias);
}

TWBrowse& browse_from_the_middle(TWindow& window, int left, const std::string& alias, int rows) {
  open_customers(alias, rows);
  const auto line = [](TWBrowse& grid) -> BrowseLine {
    // Both grids are open at once, so a line is read in the area of its own grid, whichever area
    // is selected at the time.
    const SelectedArea area(grid.cAlias);
    return {FIELDGET(1).text(), FIELDGET(2).text(), display_text(FIELDGET(3))};
  };
  auto& grid = TWBrowse::New(window, {.nCol = left,
                                      .nWidth = 440,
                                      .nHeight = 400,
                                      .bLine = line,
                                      .aHeaders = {"Nome", "Comune", "Saldo"},
                                      .aColSizes = {160, 160, 0}});
  // Works on the area that open_customers has just left selected.
  ORDKEYGOTO(rows / 2);
  grid.Stabilize();
  return grid;
}

/// Far enough to scroll, and back.
void walk(TWBrowse& grid) {
  // From row 1,000 of the small table the walk reaches 1,100 and returns, so it meets neither end,
  // and each timed round starts where the last one did.
  constexpr int kMoves = 100;
  for (int move = 0; move < kMoves; ++move) grid.GoDown();
  for (int move = 0; move < kMoves; ++move) grid.GoUp();
}

void repaint(TWBrowse& grid) {
  constexpr int kRepaints = 20;
  for (int round = 0; round < kRepaints; ++round) {
    grid.Refresh();
    // Paints at once. Left to the message queue, the invalid areas of several rounds would merge
    // into a single paint.
    UpdateWindow(grid.hWnd);
  }
}

int run() {
  const test::ScratchFolder folder;
  install_table_storage();
  settings().deleted = true;

  bench::Report report;
  {
    // The inner block destroys the window, and with it the grids that read the tables, before
    // DBCLOSEALL.
    TWindow window({.bounds = RECT{0, 0, 920, 460}});
    window.Show();
    auto& small_grid = browse_from_the_middle(window, 0, "SMALL", kSmall);
    auto& large_grid = browse_from_the_middle(window, 450, "LARGE", kLarge);
    // Handles the messages still waiting from the opening, so that they do not fall into the first
    // timed run.
    SYSREFRESH();

    report.at_most("browse, one-row move, 200,000 rows over 2,000",
                   bench::time_ratio([&] { walk(large_grid); }, [&] { walk(small_grid); }), kAllowedRatio);
    report.at_most("browse, full repaint, 200,000 rows over 2,000",
                   bench::time_ratio([&] { repaint(large_grid); }, [&] { repaint(small_grid); }),
                   kAllowedRatio);
  }
  DBCLOSEALL();
  return report.exit_code();
}

}  // namespace
}  // namespace voltarix

int main() { return voltarix::run(); }
