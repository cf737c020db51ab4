/*
 * Shows a grid in a real window over a table, an array or a recordset, each holding the rows 1 to
 * n, and hides the difference from the tests. The array is filled for all three kinds, and
 * current() looks its answer up there, so a position outside the rows throws instead of passing as
 * a number. Tests put the source on a row, let the grid act, and read the row back from the source
 * or from the colours on screen.
 */
#include "tests/controls/browse_rig.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>

#include "kit/message_loop.h"
#include "runtime/text.h"
#include "tables/commands.h"
#include "tables/orders.h"

namespace voltarix::test {
namespace {

constexpr BYTE kNumberedRed = 222;

// Padding to a fixed width makes text order equal number order: 12 in group M becomes "M     12",
// which fills the 8 characters of KEY.
std::string key_of(const std::string& group, int number) { return group + PADL(std::to_string(number), 7); }

void append_record(const std::string& key, int number) {
  DBAPPEND();
  FIELDPUT(1, key);
  FIELDPUT(2, number);
}

void open_table(std::vector<int> numbers) {
  // Shuffled with a fixed seed, so the record order differs from the key order in the same way on
  // each run.
  std::ranges::shuffle(numbers, std::mt19937(3));
  DBCREATE("ROWS", {{"KEY", 'C', 8}, {"NUMBER", 'N', 7}});
  DBUSEAREA("ROWS", {.lNewArea = true});
  for (const int number : numbers) {
    append_record(key_of("M", number), number);
    // Numbers 1, 4, 7 and so on bring two decoys with number 0: one in a group outside the scope,
    // A for 4 and Z for 7, and one deleted inside it. A grid that stops on either makes current()
    // throw.
    if (number % 3 != 1) continue;
    append_record(key_of(number % 2 == 0 ? "A" : "Z", number), 0);
    append_record(key_of("M", number), 0);
    DBDELETE();
  }
  ORDCREATE("ROWS", {.cKey = "KEY"});
  DBUSEAREA("ROWS", {.cAlias = BrowseRig::kAlias, .lShared = true});
  ORDLISTADD("ROWS");
  ORDSCOPE(Scope::kTop, "M");
  ORDSCOPE(Scope::kBottom, "M");
  DBGOTOP();
  // Leaves an unused work area selected, so code that forgets to select the table's own area
  // doesn't find it by luck.
  DBSELECTAREA(0);
}

}  // namespace

std::string name_of(SourceKind kind) {
  return kind == SourceKind::kTable ? "Table" : kind == SourceKind::kArray ? "Array" : "Recordset";
}

BrowseOptions BrowseRig::titled_columns() {
  return {.aHeaders = {"One", "Two", "Three"}, .aColSizes = {80, 80, 80}};
}

BrowseRig::BrowseRig(SourceKind kind, int rows, BrowseOptions options) : kind_(kind) {
  fill_source(rows);
  window.emplace(WindowOptions{.cTitle = "Browse", .bounds = RECT{40, 40, 540, 440}});
  window->Show();

  options.oFont = TFont("Arial", 0, kTextHeight);
  options.cAlias = kind == SourceKind::kTable ? kAlias : "";
  if (!options.bLine) {
    options.bLine = [this](TWBrowse&) {
      const std::string text = std::to_string(current());
      return BrowseLine{"a" + text, "b" + text, "c" + text, "d" + text, "e" + text, "f" + text};
    };
  }
  grid = &TWBrowse::New(*window, options);
  if (kind == SourceKind::kArray) grid->SetArray(array);
  if (kind == SourceKind::kRecordset) grid->SetADO(recordset);
  grid->Stabilize();
  const int frame = grid->nHeight() - grid->GetCliRect().bottom;
  // Room for kRoom whole rows and half of another, so there is a partial row to paint and click.
  grid->Move(20, 20, kWidth, frame + top_of(kRoom + 1) + kRowHeight / 2);
  SYSREFRESH();
}

BrowseRig::~BrowseRig() {
  // The window goes first, while the array and recordset that the grid reads still exist.
  window.reset();
  SYSREFRESH();
}

void BrowseRig::fill_source(int rows) {
  array.resize(rows);
  std::iota(array.begin(), array.end(), 1);
  recordset.rows = rows;
  if (kind_ == SourceKind::kTable) open_table(array);
}

int BrowseRig::current() const {
  if (kind_ == SourceKind::kArray) return array.at(grid->nAt - 1);
  if (kind_ == SourceKind::kRecordset) return array.at(recordset.position - 1);
  const SelectedArea area(kAlias);
  if (DBEOF() || DELETED()) throw std::out_of_range("The current record is no row.");
  return array.at(static_cast<int>(FIELDGET(2).number()) - 1);
}

void BrowseRig::move_source_to(int number) {
  grid->nAt = number;
  recordset.position = number;
  if (kind_ != SourceKind::kTable) return;
  const SelectedArea area(kAlias);
  DBSEEK(key_of("M", number));
}

void BrowseRig::shrink_to(int rows) {
  array.resize(rows);
  recordset.rows = rows;
  if (kind_ != SourceKind::kTable) return;
  const SelectedArea area(kAlias);
  // The table returns to this record even if it was just deleted, so the grid finds its current
  // row gone.
  const int record = RECNO();
  FLOCK();
  for (DBSEEK(key_of("M", rows + 1)); !DBEOF(); DBSKIP()) DBDELETE();
  DBUNLOCK();
  DBGOTO(record);
}

void BrowseRig::place(int number, int screen_row) {
  move_source_to(number);
  grid->nRowPos = screen_row;
  grid->Stabilize();
}

void BrowseRig::color_rows_by_number() {
  // Row 300 gets green 255 - 1 and blue 255 - 44; numbers_shown() turns that back into 1 * 256 +
  // 44.
  grid->nClrPane = [this] { return RGB(kNumberedRed, 255 - current() / 256, 255 - current() % 256); };
  grid->DrawBrowse();
}

std::vector<int> BrowseRig::numbers_shown() const {
  const Capture seen = picture();
  std::vector<int> numbers;
  for (int row = 1; row <= grid->nRowCount(); ++row) {
    const COLORREF color = seen.at(0, top_of(row));
    // Plain window colour means no row here, while any other colour without the marker red, such
    // as the selection, counts as 0.
    if (color == GetSysColor(COLOR_WINDOW)) continue;
    const bool numbered = GetRValue(color) == kNumberedRed;
    numbers.push_back(numbered ? (255 - GetGValue(color)) * 256 + 255 - GetBValue(color) : 0);
  }
  return numbers;
}

int BrowseRig::top_of(int screen_row) const {
  return (grid->aHeaders.empty() ? 0 : kTextHeight + 2) + (screen_row - 1) * kRowHeight;
}

Capture BrowseRig::repainted() const {
  grid->Refresh();
  return picture();
}

}  // namespace voltarix::test
