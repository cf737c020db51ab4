#include <algorithm>
#include <array>

#include "controls/browse.h"
#include "kit/bitmaps.h"
#include "kit/drawing.h"
#include "kit/paint_scope.h"
#include "runtime/scoped_value.h"
#include "runtime/text.h"
#include "win32/handles.h"

namespace voltarix {
namespace {

using browse::PlacedColumn;
using browse::RowLayout;

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);

constexpr std::array<GradientBand, 2> kHeaderGradient = {{
    {.share = 1.0 / 3, .top = RGB(219, 230, 244), .bottom = RGB(207, 221, 239)},
    {.share = 2.0 / 3, .top = RGB(201, 217, 237), .bottom = RGB(231, 242, 255)},
}};

std::string TRIMDATA(const std::string& cText, Justify xJustify) {
  return xJustify == Justify::kRight || xJustify == Justify::kCenter ? ALLTRIM(cText) : cText;
}

UINT ALIGN(Justify xJustify, bool lHeader) {
  constexpr UINT kOneLine = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  if (xJustify == Justify::kRight) return kOneLine | DT_RIGHT;
  if (xJustify == Justify::kCenter) return kOneLine | DT_CENTER;
  if (xJustify == Justify::kWrap && !lHeader) return DT_WORDBREAK | DT_NOPREFIX;
  return kOneLine;
}

/// The inside of a cell, up to its grid lines.
RECT cell_area(const PlacedColumn& place, const RowLayout& rows, int row) {
  return {.left = place.left - 1,
          .top = rows.top_line(row) + 1,
          .right = place.right - 1,
          .bottom = rows.top_line(row + 1)};
}

void fill_cell(HDC dc, const RECT& area, COLORREF color) {
  if (color != CLR_INVALID) fill_solid(dc, area, color);
}

/// What stands out above or below the row is cut off: repainting the row could never wipe it away again.
void draw_bitmap_cell(HDC dc, HBITMAP bitmap, const PlacedColumn& place, const RowLayout& rows, int row,
                      Justify justify) {
  const int width = NBMPWIDTH(bitmap);
  const int left = browse::bitmap_left(place, width, justify);
  const RECT cell = cell_area(place, rows, row);
  SaveDC(dc);
  IntersectClipRect(dc, left, cell.top, left + width, cell.bottom);
  DRAWBITMAP(dc, bitmap, browse::bitmap_top(rows, row, NBMPHEIGHT(bitmap)), left);
  RestoreDC(dc, -1);
}

/// The line at the left of each cell, the line under the row and the one that closes it, in the current pen.
void draw_grid(HDC dc, std::span<const PlacedColumn> columns, const RowLayout& rows, int row) {
  if (columns.empty()) return;
  const int top = rows.top_line(row) + 1;
  const int bottom = rows.top_line(row + 1);
  for (const PlacedColumn& place : columns) {
    MoveToEx(dc, place.left - 2, top, nullptr);
    LineTo(dc, place.left - 2, bottom);
    LineTo(dc, place.right, bottom);
  }
  MoveToEx(dc, columns.back().right - 1, top, nullptr);
  LineTo(dc, columns.back().right - 1, bottom);
}

OwnedPen thin_pen(COLORREF color) { return OwnedPen(CreatePen(PS_SOLID, 1, color)); }

}  // namespace

struct TWBrowse::CellColors {
  COLORREF text;
  COLORREF back;
};

EventResult TWBrowse::Display() {
  bool changed = false;
  if (!aColSizes.empty() && aColSizes.back() == 0) {
    aColSizes.back() = Columns().filling_width();
    changed = aColSizes.back() != 0;
  }
  if (FollowSource()) changed = true;
  FollowColumnCount();
  // The message may be for a corner only.
  if (changed) InvalidateRect(hWnd, nullptr, FALSE);

  const PaintScope painting(*this);
  Paint();
  return 0;
}

void TWBrowse::Paint() {
  const DoubleBuffer buffer(*this);
  _DrawBrowse();
}

EventResult TWBrowse::EraseBkGnd(HDC /*dc*/) { return 1; }

void TWBrowse::DrawBrowse() {
  if (hWnd == nullptr) return;
  FollowSource();
  const HeldDC held(*this);
  Paint();
}

void TWBrowse::DrawHeader() {
  if (hWnd == nullptr || aHeaders.empty()) return;
  const HeldDC held(*this);
  _DrawHeader();
}

void TWBrowse::DrawLine() {
  if (CatchUp()) RepaintRow(false);
}

void TWBrowse::DrawSelect() {
  if (CatchUp()) RepaintRow(true);
}

void TWBrowse::RepaintRow(bool selected) {
  if (hWnd == nullptr) return;
  const HeldDC held(*this);
  _DrawLine(selected);
}

void TWBrowse::_DrawBrowse() {
  DrawBackground();
  if (aColSizes.empty()) return;
  if (!aHeaders.empty()) _DrawHeader();
  if (hBkgBmp != nullptr) DrawBackgroundBitmap();
  _DrawData();
  _DrawLine(true);
}

void TWBrowse::DrawBackground() {
  if (oBrush) {
    const RECT client = GetCliRect();
    FillRect(hDC, &client, oBrush.hBrush);
  } else {
    CallOldProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC));
  }
}

void TWBrowse::DrawBackgroundBitmap() {
  const int top = Rows().header_height();
  const int bar_height = lHScroll ? GetSystemMetrics(SM_CYHSCROLL) : 0;
  PALBMPDRAW(hDC, top, 0, hBkgBmp, nullptr, Columns().visible_width(),
             nHeight() - top - bar_height - browse::kHeightReserve);
}

void TWBrowse::_DrawHeader() {
  const int bottom = Rows().row_height();
  GRADIENTFILL(hDC, 0, 0, bottom - 1, nWidth(), kHeaderGradient);
  const COLORREF text_color = nClrForeHead;
  for (const auto [column, left, right] : Columns().drawn()) {
    WNDBOX(hDC, -1, left - 2, bottom, right - 1);
    WNDBOXRAISED(hDC, 0, left - 1, bottom - 1, right - 2);
    if (column <= std::ssize(aHeaders)) {
      DrawColumnText(ALLTRIM(aHeaders[column - 1]), column,
                     {.left = left + 1, .top = 0, .right = right - 3, .bottom = bottom},
                     ALIGN(JustifyOf(column), true), text_color);
    }
    if (nColOrder == column) _DrawOrder(0, right);
  }
}

void TWBrowse::_DrawOrder(int top, int right) {
  constexpr int kSide = 6;
  const OwnedPen grey = thin_pen(kGrey);
  const OwnedPen white = thin_pen(kWhite);
  const int x = right - 11;
  const int y = top + 4;
  MoveToEx(hDC, x, y, nullptr);
  LINETO(hDC, x + kSide, y, grey.get());
  LINETO(hDC, x + kSide / 2, y + kSide, white.get());
  LINETO(hDC, x, y, grey.get());
}

void TWBrowse::_DrawData() {
  if (!bLine || !HasRows()) return;
  const ScopedValue reading(reading_, true);
  const RowLayout rows = Rows();
  const std::vector<PlacedColumn> columns = Columns().drawn();
  const int room = nRowCount();
  const OwnedPen grid_pen = thin_pen(GetSysColor(COLOR_BTNSHADOW));
  const SelectedObject selected_pen(hDC, grid_pen.get());

  const std::optional<int> record = CurrentRecord();
  // There may be fewer rows above the current one than there were.
  nRowPos = std::max(1, std::min(nRowPos, 1 - Skip(1 - nRowPos)));
  int row = 1;
  const auto come_back = [&] {
    Skip(nRowPos - row);
    // Counting misses a record that is no row, and any record when another user changes the rows meanwhile.
    ReturnToRecord(record);
  };
  try {
    for (; row <= room; ++row) {
      DrawDataRow(rows, columns, row);
      if (Skip(1) == 0) break;
    }
  } catch (...) {
    come_back();
    throw;
  }
  come_back();
}

void TWBrowse::DrawDataRow(const RowLayout& rows, std::span<const PlacedColumn> columns, int row) {
  CellColors colors = lCellColor ? CellColors{} : RowColors();
  const BrowseLine line = bLine(*this);
  for (const PlacedColumn& place : columns) {
    if (lCellColor) colors = ColorsAt(place.column, row);
    const bool filled = hBkgBmp == nullptr || (nClrPane.is_block() &&
                                               (lCellColor || nClrPane.at(place.column, row) != CLR_INVALID));
    if (filled) fill_cell(hDC, cell_area(place, rows, row), colors.back);
    DrawCell(line, place, rows, row, colors.text);
  }
  if (lCellLines) draw_grid(hDC, columns, rows, row);
}

void TWBrowse::_DrawLine(bool lSelected) {
  if (!bLine || !HasRows()) return;
  const ScopedValue reading(reading_, true);
  const RowLayout rows = Rows();
  CellColors colors{};
  if (lSelected) {
    colors = {.text = nClrForeFocus, .back = lFocused ? nClrBackFocus.at(0, 0) : kGrey};
  } else if (!lCellColor) {
    colors = RowColors();
  }

  const BrowseLine line = bLine(*this);
  for (const PlacedColumn& place : Columns().drawn()) {
    if (lSelected && lCellStyle && place.column != nColAct) continue;
    if (!lSelected && lCellColor) colors = ColorsAt(place.column, nRowPos);
    RECT area = cell_area(place, rows, nRowPos);
    if (!lCellLines) ++area.right;
    if (hBkgBmp == nullptr || lCellColor) fill_cell(hDC, area, colors.back);
    DrawCell(line, place, rows, nRowPos, colors.text);
  }
}

void TWBrowse::DrawCell(const BrowseLine& line, const PlacedColumn& place, const RowLayout& rows, int row,
                        COLORREF color) {
  if (place.column > std::ssize(line)) return;
  const BrowseCell& cell = line[place.column - 1];
  const Justify justify = JustifyOf(place.column);
  if (const HBITMAP* bitmap = std::get_if<HBITMAP>(&cell)) {
    draw_bitmap_cell(hDC, *bitmap, place, rows, row, justify);
    return;
  }
  RECT area = cell_area(place, rows, row);
  InflateRect(&area, -2, 0);
  DrawColumnText(TRIMDATA(std::get<std::string>(cell), justify), place.column, area, ALIGN(justify, false),
                 color);
}

void TWBrowse::DrawColumnText(const std::string& text, int column, const RECT& area, UINT format,
                              COLORREF color) {
  const TFont own_font = bFont ? bFont(column) : TFont();
  const SelectedObject font(hDC, own_font ? own_font.hFont : GetFont());
  SetBkMode(hDC, TRANSPARENT);
  SetTextColor(hDC, color);
  DRAWTEXT(hDC, text, area, format);
}

Justify TWBrowse::JustifyOf(int column) const {
  return column <= std::ssize(aJustify) ? aJustify[column - 1] : Justify::kLeft;
}

TWBrowse::CellColors TWBrowse::RowColors() const { return {.text = nClrText, .back = nClrPane}; }

TWBrowse::CellColors TWBrowse::ColorsAt(int column, int row) const {
  return {.text = nClrText.at(column, row), .back = nClrPane.at(column, row)};
}

}  // namespace voltarix
