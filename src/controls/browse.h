#pragma once

#include <functional>
#include <optional>
#include <ranges>
#include <string>
#include <variant>
#include <vector>

#include "controls/browse_geometry.h"
#include "kit/control.h"
#include "kit/scroll_bar.h"

struct IDispatch;

namespace voltarix {

class TWBrowse;

using browse::Justify;

/// A text, or a bitmap that stays the owner's.
using BrowseCell = std::variant<std::string, HBITMAP>;
using BrowseLine = std::vector<BrowseCell>;

using BrowseBlock = std::function<void(TWBrowse& oBrw)>;
using BrowseLineBlock = std::function<BrowseLine(TWBrowse& oBrw)>;
// `nRow` and `nCol` are pixels of the client area.
using BrowseTitleBlock = std::function<void(TWBrowse& oBrw, int nRow, int nCol)>;
using BrowseClickBlock =
    std::function<void(TWBrowse& oBrw, int nRow, int nCol, int nKeyFlags, int nScreenRow, int nColumn)>;
using BrowseChoiceBlock = std::function<void(int nRow, int nCol, int nKeyFlags, TWBrowse& oBrw)>;

/// Each field goes to the member of TWBrowse that has its name.
struct BrowseOptions {
  int nId = 0;  ///< For ReDefine; the resource's item has the class "TWBrowse".
  // For New. The browse ends up 2 pixels wider, and as high as the nearest number of whole rows needs.
  int nRow = 0;
  int nCol = 0;
  int nWidth = 200;
  int nHeight = 200;

  BrowseLineBlock bLine = {};
  std::vector<std::string> aHeaders = {};
  std::vector<int> aColSizes = {0};
  BrowseBlock bChange = {};
  BrowseChoiceBlock bLDblClick = {};
  BrowseClickBlock bRClicked = {};
  TFont oFont = {};  ///< By default Arial, 12 pixels.
  TCursor oCursor = {};
  Color nClrFore = GetSysColor(COLOR_WINDOWTEXT);
  Color nClrBack = GetSysColor(COLOR_WINDOW);
  std::string cMsg = {};
  bool lUpdate = false;
  /// By default the selected table. On a window that is open, `New` shows that table at once: give "ADO", or
  /// the empty text, there for a browse that SetADO will bind, and the empty text for one that SetArray will.
  std::optional<std::string> cAlias = {};
  std::function<bool()> bWhen = {};
  std::function<bool()> bValid = {};
  BrowseClickBlock bLClicked = {};
  std::vector<BrowseTitleBlock> aActions = {};
};

/// A grid over a table in its current order, an array or an ADO recordset. It keeps no copy of the rows: the
/// source's current row is the browse's, and painting walks the source and comes back. But once the number of
/// rows has changed, any paint moves off a record that is no row, such as one that another user has deleted
/// or a new one outside the scope: keep RECNO() while messages are served.
///
/// Between calls the current row has the number `oVScroll->GetPos()` and shows at screen row `nRowPos`.
/// Whoever moves or binds the source directly calls `Stabilize`. Rows that other users add or take away show
/// at the next paint or move, the current row staying on its screen row unless that would leave a gap above
/// the first row or below the last. Rows and columns count from 1.
class TWBrowse : public TControl {
 public:
  explicit TWBrowse(const BrowseOptions& options);
  static TWBrowse& New(TWindow& owner, const BrowseOptions& options);
  static TWBrowse& New(const BrowseOptions& options) { return New(DefaultOwner(), options); }
  static TWBrowse& ReDefine(TWindow& dialog, const BrowseOptions& options);

  /// Runs once the window exists: makes the scroll bars, drops a last column that has neither width nor
  /// title, snaps the height and, unless the source is a recordset, stabilises.
  void Default();
  /// Snaps the height to whole rows, and adds 2 pixels to the width.
  void AdjustSize();

  // Sources (browse_sources.cpp)

  /// Browses `aArray`, which may grow and shrink but must outlive the window. `bLine` reads element `nAt`.
  template <std::ranges::sized_range Rows>
  void SetArray(Rows& aArray) {
    BindArray([&aArray] { return static_cast<int>(std::ranges::size(aArray)); });
  }
  /// Browses a recordset, and keeps a reference to it. A failed call raises an OLE error.
  void SetADO(IDispatch& oRecordset);
  /// Brings scroll bars, screen row and picture in line with the source, then evaluates `bChange`. A current
  /// record that is no row (deleted, out of scope, end of file) gives way to the next row or the last.
  void Stabilize(bool lFocus = true);
  /// Moves the source alone, by up to `nSkip` rows. Returns the signed count moved.
  int Skip(int nSkip);

  // Moving (browse_navigation.cpp). A move that took place evaluates `bChange` or `bColChange`.

  void GoTop();
  void GoBottom();
  void GoUp();
  void GoDown();
  void PageUp();
  void PageDown();
  void GoLeft();
  void GoRight();
  /// Shift the picture of the rows by one, and leave the uncovered row for the caller to paint.
  void ScrollUp();
  void ScrollDown();

  /// The whole rows that fit.
  int nRowCount() const;
  /// The column under a pixel of the client area, or 0.
  int nAtCol(int nColX) const;
  /// Whether the column is frozen or shows whole.
  bool IsColVisible(int nColumn) const;

  // Painting at once (browse_paint.cpp)

  void DrawBrowse();
  void DrawHeader();
  /// The current row as an ordinary row.
  void DrawLine();
  /// The current row or, in cell mode, its active cell as the selection.
  void DrawSelect();

  // The cell editor (browse_editor.cpp)

  /// Lets the user edit the text of column `nColAct` in the current row, over the cell. Returns the text,
  /// never a blank one; nothing when the user cancels or the cell is no text. The caller stores it.
  std::optional<std::string> EditColumn(const std::string& cPicture = {});
  /// Lays the editor's dialog over the active cell and arranges its controls.
  void AdjustEdit(TWindow& oDlg, TControl& oGet, TControl& oBtnOk, TControl& oBtnCancel) const;

  // Events

  void Initiate(HWND hDlg) override;
  EventResult ReSize(int nSizeType, int width, int height) override;
  EventResult GotFocus(HWND hWndLost) override;
  EventResult LostFocus(HWND hWndNew) override;
  EventResult GetDlgCode(int nKey) override;
  EventResult Display() override;
  void Paint() override;
  EventResult EraseBkGnd(HDC dc) override;
  EventResult KeyDown(int nKey, LPARAM nFlags) override;
  /// The character of an Enter that has chosen a row presses no default button of the dialog.
  EventResult KeyChar(int nKey, LPARAM nFlags) override;
  EventResult LButtonDown(int nRow, int nCol, int nKeyFlags) override;
  EventResult RButtonDown(int nRow, int nCol, int nKeyFlags) override;
  EventResult LDblClick(int nRow, int nCol, int nKeyFlags) override;
  EventResult MouseWheel(int nKeys, int nDelta, int nXPos, int nYPos) override;
  EventResult VScroll(WPARAM nWParam, LPARAM nLParam) override;
  EventResult HScroll(WPARAM nWParam, LPARAM nLParam) override;

  // The source

  /// The table's alias, or "ARRAY" or "ADO". Emptying it detaches the browse, which then reads nothing.
  std::string cAlias;
  /// The cells of the current row; missing ones show empty. It runs in whichever work area is selected.
  BrowseLineBlock bLine;
  std::function<int()> bLogicLen;
  std::function<void()> bGoTop;
  std::function<void()> bGoBottom;
  /// Moves up to that many rows, never past either end, and returns the signed count moved.
  std::function<int(int nSkip)> bSkip;
  int nAt = 1;  ///< The current element of an array.

  // Columns

  std::vector<std::string> aHeaders;  ///< Without any there is no header band.
  /// In pixels. 1 or less hides a column, but a last width of 0 becomes the rest at the next paint message.
  std::vector<int> aColSizes;
  std::vector<Justify> aJustify;
  std::vector<BrowseTitleBlock> aActions;   ///< What a click on each title does.
  std::function<TFont(int nColumn)> bFont;  ///< An empty font stands for the browse's own.
  int nFreeze = 0;                          ///< This many leading columns never scroll.
  std::optional<int> nColOrder;             ///< The column whose title carries the order marker.

  // Position

  int nRowPos = 1;
  int nColPos = 1;        ///< The scrolled part starts with column `nColPos` + `nFreeze`.
  int nColAct = 1;        ///< The active column of cell mode, and the one that is edited.
  bool lHScroll = false;  ///< Whether the horizontal bar is used; `New` on an open window sets it.
  TScrollBar* oVScroll = nullptr;
  TScrollBar* oHScroll = nullptr;

  // Looks

  bool lCellStyle = false;  ///< Cell mode: the selection is one cell, not the whole row.
  bool lCellColor = false;  ///< `nClrText` and `nClrPane` are asked for each cell, not once for each row.
  bool lCellLines = true;
  Color nClrForeHead = GetSysColor(COLOR_BTNTEXT);
  Color nClrForeFocus = GetSysColor(COLOR_HIGHLIGHTTEXT);
  Color nClrBackFocus = GetSysColor(COLOR_HIGHLIGHT);
  /// Stretched behind the rows; stays the owner's. Only a block in `nClrPane` still fills cells then, and it
  /// answers CLR_INVALID for those that should stay clear.
  HBITMAP hBkgBmp = nullptr;

  // What the owner is told. The last three take the place of TWindow's plainer mouse blocks.

  BrowseBlock bChange;
  BrowseBlock bColChange;
  BrowseClickBlock bLClicked;
  BrowseClickBlock bRClicked;
  BrowseChoiceBlock bLDblClick;  ///< Enter evaluates it too, through `bKeyDown`, with 0 for the numbers.
  /// Gets the keys that the browse does not move by, but for Esc, Tab, F1 and those that SETKEY binds. The
  /// constructors set a block that evaluates `bLDblClick` on Enter and hands every other key to the owner. A
  /// program's own block replaces all that: Enter then chooses nothing, unless the block calls the one it
  /// replaced for the keys it leaves.
  using TControl::bKeyDown;

 private:
  enum class Source { kTable, kArray, kAdo };
  struct Hit;
  struct CellColors;

  browse::RowLayout Rows() const;
  browse::ColumnLayout Columns() const;
  /// The rows that navigation counts on: at least one, however low the window is.
  int Room() const;
  void ChooseOnEnter(int nKey, LPARAM nFlags);

  void BindTable();
  void BindArray(const std::function<int()>& length);
  bool CanRead() const;
  /// Whether the alias is "ADO" or the like for a recordset that SetADO has yet to bind.
  bool AwaitsRecordset() const;
  bool HasRows() const;
  /// Notices a source that has grown or shrunk, or whose current row has another number now, as when another
  /// user has added or taken away rows before it. Keeps the current row a valid one, at a screen row that
  /// leaves no gap. Returns whether anything had changed.
  bool FollowSource();
  /// `FollowSource` and the repaint it needs, before work on single rows. Returns whether there are rows.
  bool CatchUp();
  void FollowColumnCount();
  void GoToRowNumber(int number);
  /// The table's record number, 0 at its end of file; nothing for the other sources.
  std::optional<int> CurrentRecord() const;
  void ReturnToRecord(std::optional<int> record) const;

  void MoveBy(int rows);
  void MovePage(int direction);
  void ShowJump(int position);
  void MoveColumn(int direction);
  /// The last active column in cell mode, the last offset in row mode.
  int LastColumnPosition() const;
  void ScrollToColumn(int offset);
  void ActivateColumn(int column, int offset);
  void TrackRow(int number);
  void TrackColumn(int column);
  Hit HitTest(int y, int x);
  void SelectAt(const Hit& hit);

  void _DrawBrowse();
  void _DrawHeader();
  void _DrawOrder(int top, int right);
  void _DrawData();
  void _DrawLine(bool lSelected);
  /// `_DrawLine` on the window, for a caller that knows the rest of the picture to be right.
  void RepaintRow(bool selected);
  void DrawBackground();
  void DrawBackgroundBitmap();
  void DrawDataRow(const browse::RowLayout& rows, std::span<const browse::PlacedColumn> columns, int row);
  void DrawCell(const BrowseLine& line, const browse::PlacedColumn& place, const browse::RowLayout& rows,
                int row, COLORREF color);
  void DrawColumnText(const std::string& text, int column, const RECT& area, UINT format, COLORREF color);
  Justify JustifyOf(int column) const;
  CellColors RowColors() const;
  CellColors ColorsAt(int column, int row) const;

  Source source_ = Source::kTable;
  /// Makes sure that the source stands on a row, and gives that row's number.
  std::function<int()> settle_;
  /// The number of the source's current row, or 0 when it stands on no row; moves nothing.
  std::function<int()> row_number_;
  /// Set from an Enter that `bKeyDown` took for a choice until its character arrives.
  bool chose_on_enter_ = false;
  /// Set while the source is being read. An error box may serve messages then, and they must not read too.
  bool reading_ = false;
};

/// `oBrw.Stabilize(lFocus)`.
void STABILIZE(TWBrowse& oBrw, bool lFocus = true);

/// The whole rows of that font that fit in the window, below the header band if it has one.
int NWROWS(HWND hWnd, HFONT hFont, bool lHeader);

/// Shifts the picture of the whole rows up by `nLines` rows, or down. The caller paints the uncovered rows.
void WBRWSCROLL(HWND hWnd, int nLines, HFONT hFont, bool lHeader);

}  // namespace voltarix
