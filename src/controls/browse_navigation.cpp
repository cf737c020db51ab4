#include <algorithm>
#include <utility>

#include "controls/browse.h"

namespace voltarix {

/// What lies under the mouse.
struct TWBrowse::Hit {
  int screen_row;  ///< 0 is the header.
  int column;
  bool is_title;
  bool is_cell;  ///< Of a row that the source has.
};

// Rows

void TWBrowse::GoTop() {
  if (!CatchUp() || Skip(-1) == 0) return;
  bGoTop();
  ShowJump(1);
}

void TWBrowse::GoBottom() {
  if (!CatchUp() || Skip(1) == 0) return;
  bGoBottom();
  ShowJump(oVScroll->nMax);
}

void TWBrowse::GoUp() {
  if (CatchUp() && oVScroll->GetPos() > 1) MoveBy(-1);
}

void TWBrowse::GoDown() {
  if (CatchUp() && oVScroll->GetPos() < oVScroll->nMax) MoveBy(1);
}

void TWBrowse::PageUp() { MovePage(-1); }

void TWBrowse::PageDown() { MovePage(1); }

void TWBrowse::MovePage(int direction) {
  if (!CatchUp()) return;
  const int page = direction * Room();
  const int moved = Skip(page);
  if (moved == 0) return;
  const bool reached_top = direction < 0 && moved != page;
  ShowJump(reached_top ? 1 : oVScroll->GetPos() + moved);
}

void TWBrowse::TrackRow(int number) {
  if (!CatchUp()) return;
  number = std::clamp(number, 1, oVScroll->nMax);
  GoToRowNumber(number);
  ShowJump(number);
}

/// Shows the source's current row, which has the number `position`, after a move of any length.
void TWBrowse::ShowJump(int position) {
  oVScroll->SetPos(position);
  nRowPos = browse::fitted_screen_row(nRowPos, oVScroll->GetPos(), oVScroll->nMax, Room());
  DrawBrowse();
  evaluate_block(bChange, *this);
}

/// Moves to a row that is on the screen or just beyond its edge, and repaints no more than that needs.
void TWBrowse::MoveBy(int rows) {
  // Rows can be neither wiped nor shifted over a background bitmap.
  const bool by_rows = hBkgBmp == nullptr;
  if (by_rows) RepaintRow(false);
  if (Skip(rows) != rows) {
    // Another user has reordered the rows, so the position and the picture are both out of date.
    Stabilize(false);
    return;
  }
  oVScroll->SetPos(oVScroll->GetPos() + rows);
  const int wanted = nRowPos + rows;
  nRowPos = std::clamp(wanted, 1, Room());

  if (by_rows) {
    if (wanted > nRowPos) ScrollUp();
    if (wanted < nRowPos) ScrollDown();
    if (wanted != nRowPos && lCellStyle) RepaintRow(false);
    RepaintRow(true);
  } else {
    DrawBrowse();
  }
  evaluate_block(bChange, *this);
}

void TWBrowse::ScrollUp() { WBRWSCROLL(hWnd, 1, GetFont(), !aHeaders.empty()); }

void TWBrowse::ScrollDown() { WBRWSCROLL(hWnd, -1, GetFont(), !aHeaders.empty()); }

// Columns

void TWBrowse::GoLeft() { MoveColumn(-1); }

void TWBrowse::GoRight() { MoveColumn(1); }

void TWBrowse::MoveColumn(int direction) {
  if (oHScroll == nullptr || aColSizes.empty() || (!lHScroll && !lCellStyle)) return;
  const int column = (lCellStyle ? nColAct : nColPos) + direction;
  const int last = LastColumnPosition() - (aColSizes.back() <= 0 ? 1 : 0);
  if (direction < 0 ? column < 1 : column > last) return;

  if (lCellStyle) {
    ActivateColumn(column, Columns().offset_showing(column));
  } else {
    ScrollToColumn(column);
  }
  evaluate_block(bColChange, *this);
}

void TWBrowse::TrackColumn(int column) {
  if (oHScroll == nullptr || aColSizes.empty()) return;
  column = std::clamp(column, 1, LastColumnPosition());
  if (lCellStyle) {
    ActivateColumn(column, IsColVisible(column) ? nColPos : column - nFreeze);
  } else {
    ScrollToColumn(column);
  }
  evaluate_block(bColChange, *this);
}

int TWBrowse::LastColumnPosition() const {
  // In row mode at least one column besides the frozen ones stays in view.
  return std::max(Columns().count() - (lCellStyle ? 0 : nFreeze), 1);
}

void TWBrowse::ScrollToColumn(int offset) {
  oHScroll->SetPos(offset);
  nColPos = offset;
  DrawBrowse();
}

void TWBrowse::ActivateColumn(int column, int offset) {
  const bool same_picture = !FollowSource() && offset == nColPos && hBkgBmp == nullptr;
  oHScroll->SetPos(column);
  nColAct = column;
  nColPos = offset;
  if (same_picture) {
    RepaintRow(false);
    RepaintRow(true);
  } else {
    DrawBrowse();
  }
}

// Keys, wheel and scroll bars

EventResult TWBrowse::KeyDown(int nKey, LPARAM nFlags) {
  switch (nKey) {
    case VK_HOME:
      GoTop();
      return 0;
    case VK_END:
      GoBottom();
      return 0;
    case VK_UP:
      GoUp();
      return 0;
    case VK_DOWN:
      GoDown();
      return 0;
    case VK_PRIOR:
      PageUp();
      return 0;
    case VK_NEXT:
      PageDown();
      return 0;
    case VK_LEFT:
      GoLeft();
      return 0;
    case VK_RIGHT:
      GoRight();
      return 0;
    default:
      chose_on_enter_ = false;
      return TControl::KeyDown(nKey, nFlags);
  }
}

EventResult TWBrowse::KeyChar(int nKey, LPARAM nFlags) {
  if (nKey == VK_RETURN && std::exchange(chose_on_enter_, false)) return 0;
  return TControl::KeyChar(nKey, nFlags);
}

EventResult TWBrowse::MouseWheel(int nKeys, int nDelta, int /*nXPos*/, int /*nYPos*/) {
  if ((nKeys & MK_MBUTTON) != 0) {
    MovePage(nDelta > 0 ? -1 : 1);
  } else if (nDelta > 0) {
    GoUp();
  } else {
    GoDown();
  }
  return std::nullopt;
}

EventResult TWBrowse::VScroll(WPARAM nWParam, LPARAM /*nLParam*/) {
  const int request = LOWORD(nWParam);
  if (request == SB_LINEUP) GoUp();
  if (request == SB_LINEDOWN) GoDown();
  if (request == SB_PAGEUP) PageUp();
  if (request == SB_PAGEDOWN) PageDown();
  // The position that the message carries has only 16 bits.
  if (request == SB_THUMBTRACK) TrackRow(GETSCROLLINFOPOS(hWnd, SB_VERT));
  return std::nullopt;
}

EventResult TWBrowse::HScroll(WPARAM nWParam, LPARAM /*nLParam*/) {
  const int request = LOWORD(nWParam);
  if (request == SB_LINELEFT || request == SB_PAGELEFT) GoLeft();
  if (request == SB_LINERIGHT || request == SB_PAGERIGHT) GoRight();
  if (request == SB_THUMBTRACK) TrackColumn(HIWORD(nWParam));
  return std::nullopt;
}

// Mouse buttons

TWBrowse::Hit TWBrowse::HitTest(int y, int x) {
  const bool has_rows = CatchUp();
  const int row = Rows().row_at(y);
  const int column = nAtCol(x);
  const bool is_row = has_rows && row > 0 && oVScroll->GetPos() - nRowPos + row <= oVScroll->nMax;
  return {.screen_row = row,
          .column = column,
          .is_title = column > 0 && row == 0 && !aHeaders.empty(),
          .is_cell = column > 0 && is_row && row <= Room() + 1};
}

/// Makes the row and, in cell mode, the column of a click current. The part row at the bottom scrolls in.
void TWBrowse::SelectAt(const Hit& hit) {
  if (hit.is_cell && hit.screen_row != nRowPos) MoveBy(hit.screen_row - nRowPos);
  if ((hit.is_cell || hit.is_title) && lCellStyle && hit.column != nColAct) {
    ActivateColumn(hit.column, nColPos);
  }
}

EventResult TWBrowse::LButtonDown(int nRow, int nCol, int nKeyFlags) {
  const Hit hit = HitTest(nRow, nCol);
  if (hit.is_title && hit.column <= std::ssize(aActions)) {
    evaluate_block(aActions[hit.column - 1], *this, nRow, nCol);
  }
  SelectAt(hit);
  if (hit.is_cell) {
    evaluate_block(bLClicked, *this, nRow, nCol, nKeyFlags, std::min(hit.screen_row, Room()), hit.column);
  }
  SetFocus();
  return std::nullopt;
}

EventResult TWBrowse::RButtonDown(int nRow, int nCol, int nKeyFlags) {
  SetFocus();
  const Hit hit = HitTest(nRow, nCol);
  SelectAt(hit);
  if (hit.is_cell) {
    evaluate_block(bRClicked, *this, nRow, nCol, nKeyFlags, std::min(hit.screen_row, Room()), hit.column);
  }
  return std::nullopt;
}

EventResult TWBrowse::LDblClick(int nRow, int nCol, int nKeyFlags) {
  const Hit hit = HitTest(nRow, nCol);
  // The first click on the part row has scrolled it in, and may have left no row under the mouse.
  const bool scrolled_in = HasRows() && hit.column > 0 && hit.screen_row > Room() && nRowPos == Room();
  if (hit.is_cell || scrolled_in) evaluate_block(bLDblClick, nRow, nCol, nKeyFlags, *this);
  return std::nullopt;
}

}  // namespace voltarix
