#include "controls/edit_field.h"

#include "kit/keys.h"
#include "runtime/picture.h"
#include "runtime/scoped_value.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

constexpr unsigned char kBullet = 149;
constexpr int kPasswordFontHeight = -14;

// The characters of Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z.
constexpr int kCopyCharacter = 3;
constexpr int kPasteCharacter = 22;
constexpr int kCutCharacter = 24;
constexpr int kUndoCharacter = 26;

DWORD field_style(const GetOptions& options, const Value& value) {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
  if (options.lCenter) style |= ES_CENTER;
  if (options.lRight.value_or(value.is_number())) style |= ES_RIGHT;
  if (options.lReadOnly) style |= ES_READONLY;
  if (options.lPassword) style |= ES_PASSWORD;
  if (!options.lNoBorder) style |= WS_BORDER;
  return style;
}

/// A resource's edit control without ES_AUTOHSCROLL takes no character once its text is as wide as the
/// control, and the style cannot be added to a control that exists. So it is made again in its place, with
/// that style and otherwise as it was: its id, bounds, styles, font and place in the tab order. One that
/// cannot be made stays as it is.
void make_scrolling(HWND item) {
  const auto style = static_cast<DWORD>(GetWindowLongA(item, GWL_STYLE));
  if ((style & ES_AUTOHSCROLL) != 0) return;
  HWND parent = GetParent(item);
  RECT bounds{};
  GetWindowRect(item, &bounds);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
  HWND made = CreateWindowExA(static_cast<DWORD>(GetWindowLongA(item, GWL_EXSTYLE)), "EDIT", "",
                              style | ES_AUTOHSCROLL, bounds.left, bounds.top, bounds.right - bounds.left,
                              bounds.bottom - bounds.top, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(GetDlgCtrlID(item))),
                              reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(item, GWLP_HINSTANCE)), nullptr);
  if (made == nullptr) return;
  SendMessageA(made, WM_SETFONT, SendMessageA(item, WM_GETFONT, 0, 0), FALSE);
  HWND previous = GetWindow(item, GW_HWNDPREV);
  SetWindowPos(made, previous != nullptr ? previous : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  DestroyWindow(item);
}

}  // namespace

TGet::TGet(const GetOptions& options)
    : lReadOnly(options.lReadOnly), lPassword(options.lPassword), bChange(options.bChange) {
  UseStockClass("EDIT");
  evaluates_key_block_ = true;
  bSetGet = options.bSetGet;
  if (VarGet().is_nil()) VarPut("");
  cPicture = options.cPicture.value_or(default_picture(VarGet()));
  bValid = options.bValid;
  bWhen = options.bWhen;
  lUpdate = options.lUpdate;
  oFont =
      lPassword && !options.oFont ? TFont("Arial", 0, kPasswordFontHeight, {.lBold = true}) : options.oFont;
  oCursor = options.oCursor;
  cMsg = options.cMsg;
  nHelpId = options.nHelpId;
  SetColor(options.nClrFore, options.nClrBack);
}

TGet& TGet::New(TWindow& owner, const GetOptions& options) {
  auto& field = Make<TGet>(owner, options);
  field.nStyle = field_style(options, field.VarGet());
  field.Move(options.nTop, options.nLeft, options.nWidth, options.nHeight);
  field.Attach();
  if (field.hWnd != nullptr) field.SetUp();
  return field;
}

TGet& TGet::ReDefine(TWindow& dialog, const GetOptions& options) {
  auto& field = Make<TGet>(dialog, options);
  field.Bind(options.nId);
  return field;
}

void TGet::Initiate(HWND hDlg) {
  // Under "@S" the whole value is edited, wider than the field.
  HWND item = GetDlgItem(hDlg, nId);
  const bool focused = item != nullptr && GetFocus() == item;
  if (item != nullptr && scrolls_within_width(cPicture)) make_scrolling(item);
  TControl::Initiate(hDlg);
  SetUp();
  MarkUnedited();
  DispText();
  if (focused && GetFocus() != hWnd) SetFocus();
}

void TGet::SetUp() {
  if (lPassword) ShowBullets();
  SendMsg(EM_LIMITTEXT, GetLen().value_or(0));
}

void TGet::ShowBullets() {
  SetWindowLongA(hWnd, GWL_STYLE, GetWindowLongA(hWnd, GWL_STYLE) | ES_PASSWORD);
  SendMsg(EM_SETPASSWORDCHAR, kBullet);
}

// The value and its text

void TGet::DispText() {
  const auto text = text_to_show(VarGet(), cPicture, GetText(), lFocused);
  if (!text) return;
  // A new text runs the WHEN blocks, which may take the focus away before SetText returns.
  const ScopedValue displaying(displaying_, true);
  SetText(*text);
  MarkUnedited();
}

void TGet::Assign() {
  if (!IsEdited()) return;
  VarPut(read_back(GetText(), VarGet(), cPicture));
  MarkUnedited();
}

bool TGet::IsEdited() const {
  if (hWnd == nullptr || displaying_) return false;
  if (GetText() != unedited_text_) return true;
  // Typing again what was shown is an edit too, except that a date keeps the century it does not show.
  return SendMsg(EM_GETMODIFY) != FALSE && !VarGet().is_date();
}

void TGet::MarkUnedited() {
  // Asked of the control, whose style may change the case.
  unedited_text_ = GetText();
  SendMsg(EM_SETMODIFY, FALSE);
}

void TGet::RefreshIfStale() {
  if (BadDate()) return;
  const Value value = VarGet();
  // An empty date never equals its text, which has the slashes.
  const bool empty_date = value.is_date() && value.date().empty();
  // Compared as it is shown: a text with the literals that "@R" puts between its characters, a number without
  // the blanks before it and, with the focus, as it is typed. A number too large for the picture stays as
  // typed.
  const std::optional<std::string> expected = text_to_show(value, cPicture, GetText(), lFocused);
  if (expected && (empty_date || RTRIM(*expected) != RTRIM(GetText()))) Refresh();
}

void TGet::Changed(std::optional<int> nKey, LPARAM nFlags) { evaluate_block(bChange, nKey, nFlags, *this); }

std::optional<int> TGet::GetLen() const { return field_length(VarGet(), cPicture); }

bool TGet::BadDate() { return VarGet().is_date() && is_bad_date(GetText()); }

bool TGet::BadNumber() { return is_bad_number(VarGet(), cPicture); }

// The caret and the selection

EditState TGet::State() const {
  DWORD start = 0;
  DWORD end = 0;
  SendMsg(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {GetText(), start, end};
}

void TGet::SetState(const EditState& edit) {
  if (edit.text != GetText()) SetText(edit.text);
  SetSel(static_cast<int>(edit.start), static_cast<int>(edit.end));
}

int TGet::GetPos() const { return static_cast<int>(State().start); }

void TGet::SetSel(int nStart, int nEnd) { SendMsg(EM_SETSEL, nStart, nEnd); }

void TGet::SkipTemplates(bool lBack) { SetPos(static_cast<int>(skip_templates(GetMask(), GetPos(), lBack))); }

void TGet::BlankSel() { SetState(blank_selection(State(), GetMask())); }

// The focus

EventResult TGet::GotFocus(HWND hWndLost) {
  BeginEditing();
  TControl::GotFocus(hWndLost);
  if (hWnd == nullptr) return {};
  DispText();
  SetSel(0, -1);
  return {};
}

EventResult TGet::LostFocus(HWND hWndNew) {
  Assign();
  TControl::LostFocus(hWndNew);
  if (hWnd == nullptr) return {};
  EndEditing();
  DispText();
  return {};
}

EventResult TGet::Destroy() {
  EndEditing();
  return TControl::Destroy();
}

void TGet::BeginEditing() {
  if (editing_) return;
  editing_ = true;
  cTmpPic = cPicture;
  cPicture = STRTRAN(cPicture, ",");
  binds_insert_ = VarGet().is_number();
  if (binds_insert_) SETKEY(VK_INSERT, [] {});
}

void TGet::EndEditing() {
  if (!editing_) return;
  editing_ = false;
  cPicture = cTmpPic;
  if (binds_insert_) SETKEY(VK_INSERT, nullptr);
}

// After the validation's LostFocus the field may still have the focus, and must not be typed into while it
// shows thousands separators.
void TGet::ResumeEditing() {
  if (!editing_ && GetFocus() == hWnd) GotFocus(hWnd);
}

// Keys, clipboard and mouse

EventResult TGet::KeyDown(int nKey, LPARAM nFlags) {
  ResumeEditing();
  evaluate_block(bKeyDown, nKey, nFlags);
  if (hWnd == nullptr) return 0;

  if (nKey == VK_DELETE) {
    Delete(nFlags);
    return 0;
  }
  if (nKey == VK_RETURN) {
    oWnd->GoNextCtrl(hWnd);
    return TControl::KeyChar(nKey, nFlags);
  }
  const EventResult result = TControl::KeyDown(nKey, nFlags);
  if (!result && nKey == VK_INSERT && GETKEYSTATE(VK_SHIFT)) {
    // Not every edit control turns Shift+Insert into the message that HandleEvent can refuse.
    return SendMsg(WM_PASTE);
  }
  return result;
}

void TGet::Delete(LPARAM nFlags) {
  if (lReadOnly && !lDelete) return;

  if (lReadOnly) {
    cCode = "";
    VarPut(emptied(VarGet()));
    DispText();
  } else if (HasTemplates() && !VarGet().is_number()) {
    BlankSel();
  } else if (may_edit(VarGet(), State())) {
    CallOldProc(WM_KEYDOWN, VK_DELETE, nFlags);
  }
  Changed(VK_DELETE, nFlags);
}

EventResult TGet::KeyChar(int nKey, LPARAM nFlags) {
  ResumeEditing();
  evaluate_block(bKeyChar, nKey, nFlags);
  if (hWnd == nullptr) return 0;

  if (nKey < ' ' && GETKEYSTATE(VK_CONTROL)) {
    ControlCharacter(nKey, nFlags);
  } else if (nKey == VK_BACK && lReadOnly && lDelete) {
    KeyDown(VK_DELETE, nFlags);
  } else if (!lReadOnly && nKey != VK_TAB && nKey != VK_RETURN && nKey != VK_ESCAPE) {
    Type(static_cast<char>(nKey), nFlags);
  }
  return 0;
}

void TGet::ControlCharacter(int nKey, LPARAM nFlags) {
  const bool changes = nKey == kPasteCharacter || nKey == kCutCharacter || nKey == kUndoCharacter;
  if (changes || nKey == kCopyCharacter) CallOldProc(WM_CHAR, nKey, nFlags);
  if (changes) Changed(nKey, nFlags);
}

void TGet::Type(char typed, LPARAM nFlags) {
  const Value value = VarGet();
  const char character = convert_typed(typed, value, cPicture);
  const EditState before = State();
  const Keystroke stroke = plan_keystroke(character, value, cPicture, before);

  if (stroke.prepared) SetState(*stroke.prepared);
  if (stroke.handed) CallOldProc(WM_CHAR, static_cast<unsigned char>(*stroke.handed), nFlags);
  if (stroke.caret) SetPos(static_cast<int>(*stroke.caret));
  // A Backspace that only blanks the selection hands nothing on, and changes the text all the same.
  const bool blanked = stroke.prepared && stroke.prepared->text != before.text;
  if (stroke.handed || blanked || !is_editable(value)) Changed(static_cast<unsigned char>(character), nFlags);
}

EventResult TGet::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nMsg != WM_CUT && nMsg != WM_PASTE && nMsg != WM_CLEAR) {
    return TControl::HandleEvent(nMsg, nWParam, nLParam);
  }
  if (VarGet().is_text() && !HasTemplates() && !lReadOnly) {
    CallOldProc(nMsg);
    Changed();
  }
  return 0;
}

EventResult TGet::MouseMove(int nRow, int nCol, int nKeyFlags) {
  CheckToolTip();
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): a field shows its message only while it has the focus.
  return TWindow::MouseMove(nRow, nCol, nKeyFlags);
}

}  // namespace voltarix
