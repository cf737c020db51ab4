#include "controls/combo_box.h"

#include <uxtheme.h>

#include <cstddef>
#include <utility>

#include "kit/kit_messages.h"
#include "library/forms/control_helpers.h"
#include "runtime/error.h"
#include "runtime/scoped_value.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

constexpr int kSubCodeArrayBound = 1132;
constexpr WORD kEndOfText = 0xFFFF;

LPARAM text_parameter(const std::string& text) { return reinterpret_cast<LPARAM>(text.c_str()); }

void check_position(int position, std::size_t last) {
  if (std::cmp_greater(position, last)) {
    raise_error(base_error(gen_code::kBound, kSubCodeArrayBound, "array access"));
  }
}

}  // namespace

TComboBox::TComboBox(const ComboBoxOptions& options)
    : aItems(options.aItems),
      cPicture(options.cPicture),
      nLen(options.nLen),
      bChange(options.bChange),
      bEChange(options.bEChange) {
  UseStockClass("COMBOBOX");
  nStyle = options.nStyle;
  bSetGet = options.bSetGet;
  bValid = options.bValid;
  bWhen = options.bWhen;
  lUpdate = options.lUpdate;
  cMsg = options.cMsg;
  nHelpId = options.nHelpId;
  SetColor(options.nClrText, options.nClrBack);
}

TComboBox& TComboBox::New(TWindow& owner, const ComboBoxOptions& options) {
  auto& combo = Make<TComboBox>(owner, options);
  combo.nStyle |= WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL;
  combo.oFont = options.oFont;
  combo.Move(options.nTop, options.nLeft, options.nWidth, options.nHeight);
  combo.Attach();
  if (combo.hWnd != nullptr) combo.SetUp();
  return combo;
}

TComboBox& TComboBox::ReDefine(TWindow& dialog, const ComboBoxOptions& options) {
  auto& combo = Make<TComboBox>(dialog, options);
  combo.Bind(options.nId);
  return combo;
}

void TComboBox::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  SetUp();
}

void TComboBox::SetUp() {
  if (nLen) SendMsg(CB_LIMITTEXT, *nLen);
  SetItems(aItems);
  if (DropsDown()) {
    hBkBrush.reset(CreateSolidBrush(nClrPane));
    hRedBrush.reset(CreateSolidBrush(kInvalidFieldColor));
    PostMsg(CB_SETEDITSEL, 0, MAKELONG(0, 0));
  }
  if (cPicture) {
    bEChange = [](TComboBox& combo) { CBPICTURE(combo, combo.cPicture.value_or("")); };
  }
}

bool TComboBox::DropsDown() const { return (GetWindowLongA(hWnd, GWL_STYLE) & CBS_DROPDOWN) != 0; }

// The list

int TComboBox::nAt() const { return hWnd != nullptr ? static_cast<int>(SendMsg(CB_GETCURSEL)) + 1 : 0; }

void TComboBox::Select(int nItem) { SendMsg(CB_SETCURSEL, nItem - 1); }

void TComboBox::Set(const std::string& cText) {
  const int position = aItems.position_of(cText);
  if (position == 0) Insert(cText, 1);
  Select(position == 0 ? 1 : position);
}

void TComboBox::SetItems(ItemList aNewItems) {
  SendMsg(CB_RESETCONTENT);
  aItems = std::move(aNewItems);
  for (const std::string& item : *aItems) SendMsg(CB_ADDSTRING, 0, text_parameter(item));
  Refresh();
}

void TComboBox::Modify(const std::string& cItem, int nItem) {
  if (nItem < 1 || aItems->empty()) return;
  check_position(nItem, aItems->size());
  (*aItems)[nItem - 1] = cItem;
  SendMsg(CB_DELETESTRING, nItem - 1);
  SendMsg(CB_INSERTSTRING, nItem - 1, text_parameter(cItem));
}

void TComboBox::Insert(const std::string& cItem, int nItem) {
  if (nItem < 1) return;
  check_position(nItem, aItems->size() + 1);
  // The window first: `cItem` may be an element of the list, which inserting moves.
  SendMsg(CB_INSERTSTRING, nItem - 1, text_parameter(cItem));
  aItems->insert(aItems->begin() + (nItem - 1), cItem);
}

void TComboBox::RefreshIfStale() {
  if (RTRIM(VarGet().text()) != RTRIM(GetText())) Refresh();
}

// Changes

void TComboBox::Notified(int nNotifyCode) {
  const ScopedValue picking(picking_, nNotifyCode == CBN_SELCHANGE);
  TControl::Notified(nNotifyCode);
}

void TComboBox::Change() {
  const std::string text = GetText();
  const int position = nAt();
  // When a choice is reported, an editable box still shows the text from before it.
  const bool from_list = picking_ || aItems.position_of_prefix(text) > 0;
  VarPut(from_list && position > 0 ? aItems->at(position - 1) : text);
  Changed();
}

void TComboBox::EditUpdate() {
  StoreShownText();
  evaluate_block(bEChange, *this);
  if (hWnd != nullptr) Changed();
}

void TComboBox::Changed() { evaluate_block(bChange, *this, VarGet().text()); }

void TComboBox::CloseUp() { evaluate_block(bCloseUp, *this); }

// Events

EventResult TComboBox::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nMsg != kit_message::kCloseUp) return TControl::HandleEvent(nMsg, nWParam, nLParam);
  CloseUp();
  return 0;
}

// Under a visual style Windows paints the face of a drop-down list like a button, whatever CtlColor answers.
EventResult TComboBox::Display() {
  const bool list_only = (GetWindowLongA(hWnd, GWL_STYLE) & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST;
  const bool unstyled = list_only && nClrPane != GetSysColor(COLOR_WINDOW);
  if (std::exchange(unstyled_, unstyled) != unstyled) {
    const wchar_t* theme = unstyled ? L" " : nullptr;  // A name that no style has.
    SetWindowTheme(hWnd, theme, theme);
  }
  return TControl::Display();
}

HBRUSH TComboBox::CtlColor(HWND hWndChild, HDC dc) {
  if (!DropsDown()) return TControl::CtlColor(hWndChild, dc);
  SetTextColor(dc, nClrText);
  SetBkColor(dc, nClrPane);
  return nClrPane == kInvalidFieldColor ? hRedBrush.get() : hBkBrush.get();
}

EventResult TComboBox::GotFocus(HWND hWndLost) {
  PostMsg(CB_SETEDITSEL, 0, MAKELONG(0, kEndOfText));
  TControl::GotFocus(hWndLost);
  return {};
}

EventResult TComboBox::KeyDown(int nKey, LPARAM nFlags) {
  dropped_at_key_down_ = SendMsg(CB_GETDROPPEDSTATE) != FALSE;
  if (nKey != VK_ESCAPE || !dropped_at_key_down_) return TControl::KeyDown(nKey, nFlags);
  SendMsg(CB_SHOWDROPDOWN, FALSE);
  return 0;
}

EventResult TComboBox::KeyChar(int nKey, LPARAM nFlags) {
  return nKey == VK_RETURN && dropped_at_key_down_ ? 0 : TControl::KeyChar(nKey, nFlags);
}

EventResult TComboBox::Destroy() {
  hBkBrush.reset();
  hRedBrush.reset();
  unstyled_ = false;
  return TControl::Destroy();
}

}  // namespace voltarix
