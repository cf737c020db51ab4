/*
 * Sets up the browse, sizes it and answers focus and key requests, and supplies the measurements
 * that scrolling and painting rest on. Setup ends in `Default`, which needs an existing window:
 * `New` calls it when `Attach` has made one, and otherwise `Initiate` does so once the dialog
 * creates the control. Row and column layouts are worked out afresh at each request, so a change
 * of font, titles, widths or offset counts at once.
 */
#include "controls/browse.h"

#include <algorithm>

#include "kit/drawing.h"
#include "tables/commands.h"

namespace voltarix {
namespace {

constexpr const char* kWindowClass = "TWBROWSE";
constexpr UINT kClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;

// Members and free functions both measure through this, so that counting, scrolling and painting
// agree on the height of a row.
browse::RowLayout row_layout(HFONT font, bool has_header) {
  return {.text_height = GETTEXTHEIGHT(nullptr, font), .has_header = has_header};
}

RECT client_rect(HWND window) {
  RECT area{};
  GetClientRect(window, &area);
  return area;
}

}  // namespace

TWBrowse::TWBrowse(const BrowseOptions& options)
    : cAlias(options.cAlias.value_or(ALIAS())),
      bLine(options.bLine),
      aHeaders(options.aHeaders),
      aColSizes(options.aColSizes),
      aJustify(options.aColSizes.size(), Justify::kLeft),
      aActions(options.aActions),
      bChange(options.bChange),
      bLClicked(options.bLClicked),
      bRClicked(options.bRClicked),
      bLDblClick(options.bLDblClick) {
  SetFont(options.oFont ? options.oFont : TFont("Arial"));
  SetColor(options.nClrFore, options.nClrBack);
  oCursor = options.oCursor;
  cMsg = options.cMsg;
  lUpdate = options.lUpdate;
  bWhen = options.bWhen;
  bValid = options.bValid;
  bKeyDown = [this](int nKey, LPARAM nFlags) { ChooseOnEnter(nKey, nFlags); };
  // A browse starts out bound by its alias; `SetArray` or `SetADO` replaces that binding later.
  BindTable();
  Register(kWindowClass, kClassStyle);
}

TWBrowse& TWBrowse::New(TWindow& owner, const BrowseOptions& options) {
  auto& grid = Make<TWBrowse>(owner, options);
  grid.lHScroll = owner.hWnd != nullptr;
  grid.nStyle = WS_CHILD | WS_BORDER | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL;
  grid.Move(options.nRow, options.nCol, options.nWidth, options.nHeight);
  grid.Attach();
  // Without a window there is nothing to measure or to attach scroll bars to, so the setup is left
  // to `Initiate`.
  if (grid.hWnd != nullptr) grid.Default();
  return grid;
}

TWBrowse& TWBrowse::ReDefine(TWindow& dialog, const BrowseOptions& options) {
  auto& grid = Make<TWBrowse>(dialog, options);
  grid.Bind(options.nId);
  return grid;
}

void TWBrowse::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  Default();
}

void TWBrowse::Default() {
  oHScroll = &TScrollBar::WinNew(*this, {.lVertical = false});
  oVScroll = &TScrollBar::WinNew(*this, {.lVertical = true});

  const std::size_t columns = aColSizes.size();
  // Widths {80, 0} with titles {"Name", ""} lose their second column. The default width {0}
  // without titles stays, because the size check fails, and that check also guards the index after
  // it.
  if (columns > 0 && aColSizes.back() == 0 && columns <= aHeaders.size() && aHeaders[columns - 1].empty()) {
    aColSizes.pop_back();
  }
  AdjustSize();
  if (source_ != Source::kAdo) Stabilize(false);
}

void TWBrowse::AdjustSize() {
  const int bar_height = lHScroll ? GetSystemMetrics(SM_CYHSCROLL) : 0;
  // Each call widens the window by 2 pixels again, so call it once per size wanted.
  SetSize(nWidth() + 2, Rows().snapped_height(nHeight(), nRowCount(), bar_height));
}

EventResult TWBrowse::ReSize(int nSizeType, int width, int height) {
  // A taller window shows more of the rows above rather than empty lines below the last. Until the rows are
  // counted, the screen row that the owner may have chosen waits for the first Stabilize.
  const bool counted = oVScroll != nullptr && oVScroll->nMax > 0;
  nRowPos = counted ? browse::fitted_screen_row(nRowPos, oVScroll->GetPos(), oVScroll->nMax, Room())
                    : std::min(nRowPos, Room());
  // In cell mode the active column moves left until it shows whole. It stops at the first scrolled
  // column, for example 3 with `nColPos` 2 and `nFreeze` 1, so the loop ends even when no column
  // fits.
  if (lCellStyle) {
    while (!IsColVisible(nColAct) && nColAct > nColPos + nFreeze) --nColAct;
    if (oHScroll != nullptr) oHScroll->SetPos(nColAct);
  }
  return TControl::ReSize(nSizeType, width, height);
}

EventResult TWBrowse::GotFocus(HWND hWndLost) {
  const EventResult result = TControl::GotFocus(hWndLost);
  DrawSelect();
  return result;
}

EventResult TWBrowse::LostFocus(HWND hWndNew) {
  const EventResult result = TControl::LostFocus(hWndNew);
  DrawSelect();
  return result;
}

// Otherwise the dialog manager would keep Enter, Tab and the arrow keys for itself.
EventResult TWBrowse::GetDlgCode(int /*nKey*/) { return DLGC_WANTALLKEYS; }

void TWBrowse::ChooseOnEnter(int nKey, LPARAM nFlags) {
  if (nKey == VK_RETURN && bLDblClick) {
    // Set before the block runs: a block that opens a dialog serves messages, and the character of
    // this Enter may arrive during that time.
    chose_on_enter_ = true;
    evaluate_block(bLDblClick, 0, 0, 0, *this);
  } else if (oWnd != nullptr) {
    oWnd->KeyDown(nKey, nFlags);
  }
}

int TWBrowse::nRowCount() const { return NWROWS(hWnd, GetFont(), !aHeaders.empty()); }

int TWBrowse::nAtCol(int nColX) const { return Columns().column_at(nColX); }

bool TWBrowse::IsColVisible(int nColumn) const { return Columns().is_visible(nColumn); }

browse::RowLayout TWBrowse::Rows() const { return row_layout(GetFont(), !aHeaders.empty()); }

browse::ColumnLayout TWBrowse::Columns() const {
  return {.widths = aColSizes, .frozen = nFreeze, .offset = nColPos, .outer_width = nWidth()};
}

int TWBrowse::Room() const { return std::max(nRowCount(), 1); }

int NWROWS(HWND hWnd, HFONT hFont, bool lHeader) {
  return row_layout(hFont, lHeader).whole_rows(client_rect(hWnd).bottom);
}

void WBRWSCROLL(HWND hWnd, int nLines, HFONT hFont, bool lHeader) {
  const browse::RowLayout rows = row_layout(hFont, lHeader);
  RECT area = client_rect(hWnd);
  area.top = rows.header_height();
  // `area.bottom` still holds the client height on the right-hand side. A partly visible row at
  // the bottom is left out.
  area.bottom = area.top + rows.whole_rows(area.bottom) * rows.row_height();
  const int shift = -nLines * rows.row_height();
  RECT covered = area;
  OffsetRect(&covered, 0, shift);
  RECT uncovered{};
  // With a header and rows of 20 pixels and 10 whole rows, the area is 20 to 220. Scrolling by 1
  // line shifts it to 0 to 200, which leaves 200 to 220 uncovered.
  SubtractRect(&uncovered, &area, &covered);

  // Windows must still repaint what comes from a part that was out of sight or out of date.
  const bool up_to_date = GetUpdateRect(hWnd, nullptr, FALSE) == FALSE;
  // The rows' area is passed as the clip, so the header band stays in place.
  ScrollWindowEx(hWnd, 0, shift, nullptr, &area, nullptr, nullptr, SW_INVALIDATE);
  // The uncovered rows are the caller's to paint, so their pending repaint is cancelled. If the
  // window was already waiting for one, it is kept, since parts of the old picture may have been
  // shifted there.
  if (up_to_date) ValidateRect(hWnd, &uncovered);
}

}  // namespace voltarix
