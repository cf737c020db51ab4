// How a control comes by its window, and what its owner's notifications mean to it.

#include "kit/control.h"

#include <algorithm>
#include <array>

#include "kit/dialog.h"
#include "kit/dialog_template.h"
#include "kit/errors.h"
#include "kit/kit_messages.h"

namespace voltarix {
namespace {

/// Above the ids that dialog resources use.
constexpr int kFirstNewId = 5000;

bool is_of_class(HWND window, const char* name) {
  std::array<char, 32> actual{};
  GetClassNameA(window, actual.data(), actual.size());
  return lstrcmpiA(actual.data(), name) == 0;
}

void collect_controls(const TWindow& window, std::vector<std::shared_ptr<TControl>>& controls) {
  for (TControl* control : window.aControls) {
    controls.push_back(control->shared_from_this());
    collect_controls(*control, controls);
    for (const TDialog* page : control->Pages()) collect_controls(*page, controls);
  }
}

}  // namespace

std::vector<std::shared_ptr<TControl>> controls_within(const TWindow& window) {
  std::vector<std::shared_ptr<TControl>> controls;
  collect_controls(window, controls);
  return controls;
}

TWindow& TControl::DefaultOwner() {
  if (TWindow* owner = GETWNDDEFAULT()) return *owner;
  SetLastError(ERROR_TLW_WITH_WSCHILD);
  raise_cannot_create({}, {});
}

TControl::~TControl() { CloseQuietly(); }

void TControl::UseStockClass(const std::string& name) {
  window_class_ = name;
  paints_itself_ = false;
}

int TControl::GetNewId() const {
  int id = kFirstNewId;
  while (oWnd->FindControl(id) != nullptr) ++id;
  return id;
}

void TControl::Attach() {
  if (nId == 0) nId = GetNewId();
  if (oWnd->hWnd == nullptr) {
    oWnd->DefControl(*this);
    return;
  }
  Create();
  oWnd->AddControl(*this);
}

void TControl::Bind(int id) {
  nId = id;
  from_resource_ = true;
  oWnd->DefControl(*this);
  if (oWnd->hWnd != nullptr) Initiate(oWnd->hWnd);
}

void TControl::Create() {
  CreateHandle(GetCoors(), nId);
  if (!oFont) SendMsg(WM_SETFONT, reinterpret_cast<WPARAM>(GetFont()));
  SetUpWindow();
}

void TControl::Initiate(HWND hDlg) {
  HWND item = GetDlgItem(hDlg, nId);
  if (item == nullptr && from_resource_) raise_undefined_id(nId);
  if (item == nullptr) {
    Create();
    return;
  }
  // A template counts in dialog units, so a control made in code gets its exact pixels only here.
  if (!from_resource_) MoveWindow(item, nLeft, nTop, nRight - nLeft + 1, nBottom - nTop + 1, FALSE);
  Link(item);
  nStyle = GetWindowLongA(hWnd, GWL_STYLE);
  SetUpWindow();
}

void TControl::SetUpWindow() {
  if (oFont) SendMsg(WM_SETFONT, reinterpret_cast<WPARAM>(oFont.hFont));
  if (!lActive) EnableWindow(hWnd, FALSE);
  InitiateControls();
}

std::vector<WORD> TControl::cToChar() const {
  return template_item(window_class_, cCaption, nStyle, nId, GetCoors());
}

bool TControl::End() {
  if (oWnd != nullptr) {
    std::erase(oWnd->aControls, this);
    if (oWnd->oBar == this) oWnd->oBar = nullptr;
    if (oWnd->oMsgBar == this) oWnd->oMsgBar = nullptr;
  }
  Close();
  return true;
}

EventResult TControl::Destroy() {
  DestroyToolTip();
  return TWindow::Destroy();
}

EventResult TControl::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  switch (nMsg) {
    case kit_message::kClick:
      Click();
      return 0;
    case kit_message::kChange:
      Change();
      return 0;
    case kit_message::kColor:
      return reinterpret_cast<LRESULT>(ApplyColors(reinterpret_cast<HDC>(nWParam)));
    case kit_message::kFocusLeft:
      FocusLeft();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      RelayToToolTip(nMsg, nLParam);
      break;
    default:
      break;
  }
  return TWindow::HandleEvent(nMsg, nWParam, nLParam);
}

void TControl::Notified(int nNotifyCode) {
  if (is_of_class(hWnd, "ComboBox")) {
    ComboNotified(nNotifyCode);
  } else if (nNotifyCode == LBN_SELCHANGE && is_of_class(hWnd, "ListBox")) {
    SendMsg(kit_message::kChange);
  } else if (nNotifyCode == BN_CLICKED && is_of_class(hWnd, "Button")) {
    Click();
  }
}

void TControl::ComboNotified(int nNotifyCode) {
  switch (nNotifyCode) {
    case CBN_SELCHANGE:
      SendMsg(kit_message::kChange);
      break;
    case CBN_EDITUPDATE:
      SendMsg(kit_message::kChange);
      if (hWnd != nullptr) EditUpdate();
      break;
    case CBN_CLOSEUP:
      SendMsg(kit_message::kCloseUp);
      break;
    // The focus of an editable combo box is held by its edit field, so the box itself hears nothing else.
    case CBN_SETFOCUS:
      NoteFocus();
      break;
    case CBN_KILLFOCUS:
      if (GetWindow(hWnd, GW_CHILD) != nullptr) PostFocusLeft();
      break;
    default:
      break;
  }
}

EventResult TControl::Notify(const NMHDR& /*header*/) { return std::nullopt; }

bool TControl::IsClickable() const { return paints_itself_ || is_of_class(hWnd, "Button"); }

HBRUSH TControl::CtlColor(HWND hWndChild, HDC dc) {
  // A child without an object is a part of this control, such as a combo box's edit field or list.
  return OWNDFROMHWND(hWndChild) == nullptr ? ApplyColors(dc) : TWindow::CtlColor(hWndChild, dc);
}

EventResult TControl::LButtonDown(int nRow, int nCol, int nKeyFlags) {
  if (paints_itself_ && (nStyle & WS_TABSTOP) != 0) SetFocus();
  return TWindow::LButtonDown(nRow, nCol, nKeyFlags);
}

EventResult TControl::MouseMove(int nRow, int nCol, int nKeyFlags) {
  if (oWnd != nullptr && oWnd->oMsgBar != this && !cMsg.empty()) oWnd->SetMsg(cMsg);
  ShowToolTip(nRow, nCol);
  return TWindow::MouseMove(nRow, nCol, nKeyFlags);
}

}  // namespace voltarix
