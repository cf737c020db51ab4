#pragma once

#include <optional>
#include <string>
#include <vector>

#include "controls/browse.h"
#include "tests/controls/memory_recordset.h"
#include "tests/support/pixels.h"
#include "tests/support/started_library.h"

namespace voltarix::test {

enum class SourceKind { kTable, kArray, kRecordset };

std::string name_of(SourceKind kind);

/// A window with one focused browse over rows that know their own number. The table's rows lie shuffled among
/// deleted records and records outside its scope, and its work area is not the selected one.
class BrowseRig {
 public:
  static constexpr int kTextHeight = 15;
  static constexpr int kRowHeight = kTextHeight + 1;
  static constexpr int kRoom = 10;  ///< The whole rows that fit; half of another one shows below them.
  static constexpr int kWidth = 300;
  static constexpr const char* kAlias = "ADOPTED";

  /// `options.bLine` is by default one text for each of six columns.
  BrowseRig(SourceKind kind, int rows, BrowseOptions options = titled_columns());
  ~BrowseRig();

  /// Three columns of 80 pixels with titles.
  static BrowseOptions titled_columns();

  /// The number of the source's current row, read from the source itself. Throws when there is no such row.
  int current() const;
  /// Moves the source behind the browse's back.
  void move_source_to(int number);
  /// Takes rows off the end of the source, likewise.
  void shrink_to(int rows);
  /// Makes a row current at a screen row.
  void place(int number, int screen_row);

  /// Gives each row a background that tells its number, for `numbers_shown`.
  void color_rows_by_number();
  /// The numbers of the rows on the screen, from the top; 0 for the selection, and none for an empty line.
  std::vector<int> numbers_shown() const;

  /// The first filled pixel row of a screen row.
  int top_of(int screen_row) const;
  Capture picture() const { return capture(grid->hWnd); }
  Capture repainted() const;

  StartedLibrary library;
  std::vector<int> array;
  MemoryRecordset recordset{0};
  std::optional<TWindow> window;
  TWBrowse* grid = nullptr;

 private:
  void fill_source(int rows);

  SourceKind kind_;
};

}  // namespace voltarix::test
