// A window's place, text, font, colours and other state.

#include <algorithm>

#include "kit/control.h"
#include "kit/kept_exception.h"
#include "kit/window.h"

namespace voltarix {

void TWindow::Move(int top, int left, std::optional<int> width, std::optional<int> height) {
  const int new_width = width.value_or(nWidth());
  const int new_height = height.value_or(nHeight());
  nTop = top;
  nLeft = left;
  nBottom = top + new_height - 1;
  nRight = left + new_width - 1;
  if (hWnd == nullptr) return;
  SetWindowPos(hWnd, nullptr, left, top, new_width, new_height, SWP_NOZORDER | SWP_NOACTIVATE);
  rethrow_kept_exception();
}

void TWindow::SetSize(int width, int height) {
  const RECT place = GetCoors();
  Move(place.top, place.left, width, height);
}

void TWindow::Center() {
  Move(std::max(0, (GetSystemMetrics(SM_CYSCREEN) - nHeight()) / 2),
       std::max(0, (GetSystemMetrics(SM_CXSCREEN) - nWidth()) / 2));
}

RECT TWindow::GetCoors() const {
  RECT place{nLeft, nTop, nRight + 1, nBottom + 1};
  if (hWnd == nullptr) return place;
  GetWindowRect(hWnd, &place);
  MapWindowPoints(nullptr, GetAncestor(hWnd, GA_PARENT), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

RECT TWindow::GetCliRect() const {
  RECT client{};
  GetClientRect(hWnd, &client);
  return client;
}

int TWindow::nWidth() const {
  const RECT place = GetCoors();
  return place.right - place.left;
}

int TWindow::nHeight() const {
  const RECT place = GetCoors();
  return place.bottom - place.top;
}

std::string TWindow::GetText() const {
  if (hWnd == nullptr) return cCaption;
  std::string text(GetWindowTextLengthA(hWnd) + 1, '\0');
  text.resize(GetWindowTextA(hWnd, text.data(), static_cast<int>(text.size())));
  return text;
}

void TWindow::SetText(const std::string& text) {
  cCaption = text;
  SendMsg(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TWindow::SetFont(const TFont& font) {
  // The window uses the old font until it is told of the new one.
  const TFont previous = std::exchange(oFont, font);
  if (oFont || previous) {
    HFONT inherited = oWnd != nullptr ? oWnd->GetFont() : nullptr;
    SendMsg(WM_SETFONT, reinterpret_cast<WPARAM>(oFont ? oFont.hFont : inherited), TRUE);
  }
  // A control that was made without a font has only borrowed the old one.
  for (const auto& control : controls_within(*this)) {
    if (previous && !control->oFont && control->GetFont() == previous.hFont) {
      control->SendMsg(WM_SETFONT, reinterpret_cast<WPARAM>(GetFont()), TRUE);
    }
  }
}

HFONT TWindow::GetFont() const {
  if (oFont) return oFont.hFont;
  if (const LRESULT own = CallOldProc(WM_GETFONT); own != 0) return reinterpret_cast<HFONT>(own);
  return oWnd != nullptr ? oWnd->GetFont() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void TWindow::SetColor(const std::optional<Color>& text, const std::optional<Color>& back) {
  if (text) nClrText = *text;
  if (back) nClrPane = *back;
  // A block may depend on a row or cell, so it is not evaluated here: the brush stays as it was.
  if (!nClrPane.is_block()) oBrush = TBrush(nClrPane);
}

void TWindow::Show() {
  ShowWindow(hWnd, SW_SHOW);
  rethrow_kept_exception();
}

void TWindow::Hide() {
  ShowWindow(hWnd, SW_HIDE);
  rethrow_kept_exception();
}

void TWindow::Enable() {
  lActive = true;
  EnableWindow(hWnd, TRUE);
  rethrow_kept_exception();
}

void TWindow::Disable() {
  lActive = false;
  EnableWindow(hWnd, FALSE);
  rethrow_kept_exception();
}

bool TWindow::IsEnabled() const { return hWnd != nullptr ? IsWindowEnabled(hWnd) != FALSE : lActive; }

void TWindow::Refresh(bool lErase) {
  if (hWnd != nullptr) InvalidateRect(hWnd, nullptr, lErase);
}

void TWindow::Update() {
  for (TControl* control : std::vector(aControls)) {
    if (control->lUpdate) control->Refresh();
  }
}

void TWindow::SetMsg(const std::string& text) {
  if (oMsgBar != nullptr) {
    oMsgBar->SetMsg(text);
  } else if (oWnd != nullptr && oWnd->oMsgBar != this) {
    oWnd->SetMsg(text);
  }
}

LRESULT TWindow::SendMsg(UINT nMsg, WPARAM nWParam, LPARAM nLParam) const {
  if (hWnd == nullptr) return 0;
  const LRESULT result = SendMessageA(hWnd, nMsg, nWParam, nLParam);
  rethrow_kept_exception();
  return result;
}

void TWindow::PostMsg(UINT nMsg, WPARAM nWParam, LPARAM nLParam) const {
  if (hWnd != nullptr) PostMessageA(hWnd, nMsg, nWParam, nLParam);
}

LRESULT TWindow::CallOldProc(UINT nMsg, WPARAM nWParam, LPARAM nLParam) const {
  if (hWnd == nullptr) return 0;
  const LRESULT result = CallWindowProcA(nOldProc, hWnd, nMsg, nWParam, nLParam);
  rethrow_kept_exception();
  return result;
}

}  // namespace voltarix
