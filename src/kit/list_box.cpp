#include "kit/list_box.h"

namespace voltarix {

TListBox::TListBox(const ListBoxOptions& options) : aItems(options.aItems), bChange(options.bChange) {
  UseStockClass("LISTBOX");
  bSetGet = options.bSetGet;
  bWhen = options.bWhen;
  lUpdate = options.lUpdate;
  SetColor(GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW));
}

TListBox& TListBox::New(TWindow& owner, const ListBoxOptions& options) {
  auto& list = Make<TListBox>(owner, options);
  list.nStyle =
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
  list.Move(options.nTop, options.nLeft, options.nWidth, options.nHeight);
  list.Attach();
  if (list.hWnd != nullptr) list.Refresh();
  return list;
}

TListBox& TListBox::ReDefine(TWindow& dialog, const ListBoxOptions& options) {
  auto& list = Make<TListBox>(dialog, options);
  list.Bind(options.nId);
  return list;
}

void TListBox::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  Refresh();
}

void TListBox::Refresh(bool /*lErase*/) {
  SendMsg(LB_RESETCONTENT);
  for (const std::string& item : *aItems) SendMsg(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));

  const Value value = VarGet();
  if (value.is_number()) SendMsg(LB_SETCURSEL, static_cast<int>(value.number()) - 1);
  if (value.is_text()) SendMsg(LB_SETCURSEL, aItems.position_of(value.text()) - 1);
}

int TListBox::nAt() const { return hWnd != nullptr ? static_cast<int>(SendMsg(LB_GETCURSEL)) + 1 : 0; }

void TListBox::Select(int nItem) {
  SendMsg(LB_SETCURSEL, nItem - 1);
  Change();
}

void TListBox::Change() {
  const int position = nAt();
  if (position == 0) return;
  VarPut(VarGet().is_number() ? Value(position) : Value(aItems->at(position - 1)));
  evaluate_block(bChange);
}

}  // namespace voltarix
