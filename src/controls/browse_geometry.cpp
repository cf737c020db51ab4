#include "controls/browse_geometry.h"

#include <algorithm>
#include <numeric>

namespace voltarix::browse {
namespace {

constexpr int kFirstColumnLeft = 1;

bool is_hidden(int width) { return width <= 1; }

/// Every column that is not scrolled away, the hidden ones and those beyond the right edge included.
std::vector<PlacedColumn> walk(const ColumnLayout& layout) {
  const int scrolled_away = std::max(layout.offset - 1, 0);
  std::vector<PlacedColumn> placed;
  int left = kFirstColumnLeft;
  for (int column = layout.frozen > 0 ? 1 : 1 + scrolled_away; column <= layout.count(); ++column) {
    const int width = layout.widths[column - 1];
    const int next_left = is_hidden(width) ? left : left + width;
    placed.push_back({.column = column, .left = left, .right = next_left - 1});
    left = next_left;
    // The jump to the scrolled part is made from the last frozen column, so hiding that one pins them all.
    if (column == layout.frozen && !is_hidden(width)) column += scrolled_away;
  }
  return placed;
}

}  // namespace

int RowLayout::whole_rows(int client_height) const {
  return std::max((client_height - header_height()) / row_height(), 0);
}

int RowLayout::snapped_height(int height, int rows, int bar_height) const {
  constexpr int kTolerance = 4;
  const int exact = rows * row_height() + header_height() + bar_height + kHeightReserve;
  if (exact - height >= kTolerance) return exact - row_height();
  if (height - exact >= kTolerance) return exact + row_height();
  return exact;
}

int fitted_screen_row(int wanted, int position, int count, int room) {
  if (count == 0) return 1;
  const int rows_below = count - position;
  return std::max(1, std::min({std::max(wanted, room - rows_below), position, room}));
}

int ColumnLayout::filling_width() const {
  if (widths.empty()) return 0;
  return visible_width() - std::accumulate(widths.begin(), widths.end() - 1, 0);
}

std::vector<PlacedColumn> ColumnLayout::drawn() const {
  std::vector<PlacedColumn> placed = walk(*this);
  std::erase_if(placed, [this](const PlacedColumn& place) {
    return place.right < place.left || place.left >= visible_width();
  });
  return placed;
}

int ColumnLayout::column_at(int x) const {
  if (x <= 0) return 0;
  for (const PlacedColumn& place : drawn()) {
    if (x < place.right - 1) return place.column;
  }
  return 0;
}

bool ColumnLayout::is_visible(int column) const {
  if (column <= frozen) return true;
  return std::ranges::any_of(walk(*this), [&](const PlacedColumn& place) {
    return place.column == column && place.right <= visible_width();
  });
}

int ColumnLayout::offset_showing(int column) const {
  if (is_visible(column)) return offset;
  const int leading = column - frozen;
  ColumnLayout shifted = *this;
  shifted.offset = std::min(offset, leading);
  while (shifted.offset < leading && !shifted.is_visible(column)) ++shifted.offset;
  return shifted.offset;
}

int bitmap_left(const PlacedColumn& cell, int bitmap_width, Justify justify) {
  if (justify == Justify::kLeft) return cell.left;
  if (justify == Justify::kRight) return cell.right - bitmap_width - 2;
  return (cell.left + cell.right - bitmap_width - 2) / 2;
}

int bitmap_top(const RowLayout& rows, int row, int bitmap_height) {
  return (2 * (rows.top_line(row) + 1) + rows.row_height() - bitmap_height) / 2;
}

Bounds editor_bounds(const RowLayout& rows, const ColumnLayout& columns, int row, int column) {
  constexpr int kScrollBarRoom = 18;
  constexpr int kLeastWidth = kEditorButtonsWidth + 8;

  const std::vector<PlacedColumn> drawn = columns.drawn();
  const auto place = std::ranges::find(drawn, column, &PlacedColumn::column);
  const int left = place == drawn.end() ? 0 : place->left - kFirstColumnLeft;
  const bool is_last = column < 1 || column >= columns.count();
  int right = is_last ? columns.outer_width : left + columns.widths[column - 1];
  if (right >= columns.outer_width) right = columns.outer_width - kScrollBarRoom;

  return {.top = rows.top_line(row) + 3,
          .left = left + 2,
          .width = std::max(right - left - (columns.count() == 1 ? 4 : 1), kLeastWidth),
          .height = rows.text_height};
}

}  // namespace voltarix::browse
