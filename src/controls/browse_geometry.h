#pragma once

#include <span>
#include <vector>

// Where the rows and columns of a browse lie, in pixels of its client area. Both count from 1.

namespace voltarix::browse {

/// The pixels of the outer width that the border and the vertical scroll bar take.
inline constexpr int kWidthReserve = 21;
/// The pixels of the outer height that the border and a gap below the last row take.
inline constexpr int kHeightReserve = 4;

enum class Justify {
  kLeft,    ///< Keeps the text's blanks.
  kRight,   ///< Without leading and trailing blanks.
  kCenter,  ///< Without leading and trailing blanks.
  kWrap,    ///< Like kLeft, but a cell's text breaks into lines from the top. A bitmap is centred.
};

struct Bounds {
  int top;
  int left;
  int width;
  int height;

  bool operator==(const Bounds&) const = default;
};

// Rows

struct RowLayout {
  int text_height;
  bool has_header;

  int row_height() const { return text_height + 1; }
  int header_height() const { return has_header ? text_height + 2 : 0; }
  /// The line above a screen row. The row is filled below it, down to the line above the next row.
  int top_line(int row) const { return header_height() - 1 + (row - 1) * row_height(); }
  /// The screen row under a pixel row; 0 is the header.
  int row_at(int y) const { return y / row_height() + (has_header ? 0 : 1); }
  int whole_rows(int client_height) const;
  /// The outer height close to `height` that leaves no part row, for a browse that now holds `rows` rows and
  /// needs `bar_height` for its horizontal scroll bar.
  int snapped_height(int height, int rows, int bar_height) const;
};

/// The screen row for row number `position` of `count` in a window with room for `room` rows: `wanted`, or
/// the nearest one that leaves no gap above the first row and no needless one below the last.
int fitted_screen_row(int wanted, int position, int count, int room);

// Columns

struct PlacedColumn {
  int column;
  int left;
  int right;  ///< The last pixel; for a hidden column, `left` - 1.

  bool operator==(const PlacedColumn&) const = default;
};

/// The one walk over the columns that painting, clicks, scrolling and the cell editor all go by.
struct ColumnLayout {
  std::span<const int> widths;  ///< A width of 1 or less hides its column.
  int frozen = 0;               ///< This many leading columns never scroll.
  int offset = 1;               ///< The scrolled part starts with column `offset` + `frozen`.
  int outer_width = 0;

  int count() const { return static_cast<int>(widths.size()); }
  int visible_width() const { return outer_width - kWidthReserve; }
  /// What the other columns leave of the visible width for the last one.
  int filling_width() const;

  /// The columns that are painted, from left to right; the last one may be cut off.
  std::vector<PlacedColumn> drawn() const;
  /// The painted column under a pixel column, or 0. A grid line belongs to the column on its right.
  int column_at(int x) const;
  /// Whether the column is frozen or shows whole.
  bool is_visible(int column) const;
  /// The offset nearest to the present one at which the column is visible or, being too wide, comes first.
  int offset_showing(int column) const;
};

// Cells

/// The left edge of a bitmap in a cell.
int bitmap_left(const PlacedColumn& cell, int bitmap_width, Justify justify);
/// The top edge of a bitmap in a screen row.
int bitmap_top(const RowLayout& rows, int row, int bitmap_height);

/// The room that the two buttons take at the right end of the cell editor.
inline constexpr int kEditorButtonsWidth = 28;

/// The cell editor's place, measured from the outer corner of the browse. For a column that is not painted
/// it starts at the left edge.
Bounds editor_bounds(const RowLayout& rows, const ColumnLayout& columns, int row, int column);

}  // namespace voltarix::browse
