#include "kit/multi_line_edit.h"

#include <string>

#include "runtime/scoped_value.h"
#include "runtime/text.h"

namespace voltarix {

TMultiGet::TMultiGet(const MultiGetOptions& options)
    : bChange(options.bChange), read_only_(options.lReadOnly) {
  UseStockClass("EDIT");
  bSetGet = options.bSetGet;
  if (VarGet().is_nil()) VarPut("");
  bWhen = options.bWhen;
  lUpdate = options.lUpdate;
  SetColor(GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW));
}

TMultiGet& TMultiGet::New(TWindow& owner, const MultiGetOptions& options) {
  auto& edit = Make<TMultiGet>(owner, options);
  edit.nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;
  edit.Move(options.nTop, options.nLeft, options.nWidth, options.nHeight);
  edit.Attach();
  if (edit.hWnd != nullptr) edit.SetUp();
  return edit;
}

TMultiGet& TMultiGet::ReDefine(TWindow& dialog, const MultiGetOptions& options) {
  auto& edit = Make<TMultiGet>(dialog, options);
  edit.Bind(options.nId);
  return edit;
}

void TMultiGet::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  SetUp();
}

void TMultiGet::SetUp() {
  SendMsg(EM_LIMITTEXT, 0);
  if (read_only_) SendMsg(EM_SETREADONLY, TRUE);
  Refresh();
}

void TMultiGet::Refresh(bool /*lErase*/) {
  const ScopedValue refreshing(refreshing_, true);
  SetText(VarGet().text());
}

void TMultiGet::RefreshIfStale() {
  if (RTRIM(VarGet().text()) != RTRIM(GetText())) Refresh();
}

void TMultiGet::Notified(int nNotifyCode) {
  if (nNotifyCode != EN_CHANGE || refreshing_) return;
  VarPut(VarGet().is_memo() ? Value(Memo{GetText()}) : Value(GetText()));
  evaluate_block(bChange);
}

// Left to itself, an edit control in a dialog takes Enter for the default button unless its style says
// otherwise, and the style of a resource's control cannot be changed.
EventResult TMultiGet::KeyDown(int nKey, LPARAM nFlags) {
  return nKey == VK_RETURN ? 0 : TControl::KeyDown(nKey, nFlags);
}

EventResult TMultiGet::KeyChar(int nKey, LPARAM nFlags) {
  if (nKey != VK_RETURN) return TControl::KeyChar(nKey, nFlags);
  return CallOldProc(WM_CHAR, '\n', nFlags);
}

}  // namespace voltarix
