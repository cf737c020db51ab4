// From a window message to an event method, and what those do by default.

#include <windows.h>
#include <windowsx.h>

#include <algorithm>

#include "kit/control.h"
#include "kit/hooks.h"
#include "kit/kit_messages.h"
#include "kit/window.h"

namespace voltarix {
namespace {

TControl* control_of(HWND window) { return dynamic_cast<TControl*>(OWNDFROMHWND(window)); }

/// The kit's message for a scroll request; 0 for the requests that have none.
UINT scroll_message(int request) {
  switch (request) {
    case SB_LINEUP:
      return kit_message::kScrollUp;
    case SB_LINEDOWN:
      return kit_message::kScrollDown;
    case SB_PAGEUP:
      return kit_message::kScrollPageUp;
    case SB_PAGEDOWN:
      return kit_message::kScrollPageDown;
    case SB_THUMBPOSITION:
      return kit_message::kThumbPosition;
    case SB_THUMBTRACK:
      return kit_message::kThumbTrack;
    default:
      return 0;
  }
}

/// The message holds only the low 16 bits of the thumb's position; the bar knows the rest.
int thumb_position(HWND bar, WORD low_bits) {
  SCROLLINFO info{.cbSize = sizeof(SCROLLINFO), .fMask = SIF_TRACKPOS};
  return GetScrollInfo(bar, SB_CTL, &info) && LOWORD(info.nTrackPos) == low_bits ? info.nTrackPos : low_bits;
}

EventResult pass_scroll_to(HWND bar, WPARAM request) {
  const TControl* control = control_of(bar);
  const UINT message = scroll_message(LOWORD(request));
  if (control == nullptr || message == 0) return std::nullopt;
  control->SendMsg(message, thumb_position(bar, HIWORD(request)));
  return 0;
}

void ask_for_help(int topic) {
  if (topic != 0) {
    evaluate_block(kit_hooks().HELPTOPIC, topic);
  } else {
    evaluate_block(kit_hooks().HELPINDEX);
  }
}

}  // namespace

EventResult TWindow::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  switch (nMsg) {
    case WM_PAINT:
      return Display();
    case WM_ERASEBKGND:
      return EraseBkGnd(reinterpret_cast<HDC>(nWParam));
    case WM_SIZE:
      return ReSize(static_cast<int>(nWParam), LOWORD(nLParam), HIWORD(nLParam));
    case WM_SETFOCUS:
      return GotFocus(reinterpret_cast<HWND>(nWParam));
    case WM_KILLFOCUS:
      return KillFocus(reinterpret_cast<HWND>(nWParam));
    case WM_DESTROY:
      closing_ = true;
      return Destroy();
    case WM_CLOSE:
      End();
      return 0;
    case WM_HELP:
      ask_for_help(nHelpId);
      return TRUE;
    case WM_GETMINMAXINFO: {
      LONG& lowest = reinterpret_cast<MINMAXINFO*>(nLParam)->ptMinTrackSize.y;
      lowest = std::max<LONG>(lowest, nMinTrackHeight);
      return std::nullopt;
    }
    default:
      return HandleInput(nMsg, nWParam, nLParam);
  }
}

EventResult TWindow::HandleInput(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  const int row = GET_Y_LPARAM(nLParam);
  const int column = GET_X_LPARAM(nLParam);
  const int key = static_cast<int>(nWParam);
  switch (nMsg) {
    case WM_GETDLGCODE:
      return GetDlgCode(key);
    case WM_KEYDOWN:
      return KeyDown(key, nLParam);
    case WM_CHAR:
      return KeyChar(LOBYTE(nWParam), nLParam);
    case WM_LBUTTONDOWN:
      return LButtonDown(row, column, key);
    case WM_LBUTTONUP:
      return LButtonUp(row, column, key);
    case WM_LBUTTONDBLCLK:
      return LDblClick(row, column, key);
    case WM_RBUTTONDOWN:
      return RButtonDown(row, column, key);
    case WM_MOUSEMOVE:
      return MouseMove(row, column, key);
    case WM_MOUSELEAVE:
      return MouseLeave();
    case WM_MOUSEWHEEL:
      return MouseWheel(GET_KEYSTATE_WPARAM(nWParam), GET_WHEEL_DELTA_WPARAM(nWParam), column, row);
    case WM_SETCURSOR:
      return LOWORD(nLParam) == HTCLIENT && ApplyCursor() ? EventResult(TRUE) : std::nullopt;
    default:
      return HandleChildMessage(nMsg, nWParam, nLParam);
  }
}

EventResult TWindow::HandleChildMessage(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  HWND child = reinterpret_cast<HWND>(nLParam);
  switch (nMsg) {
    case WM_COMMAND:
      return Command(LOWORD(nWParam), HIWORD(nWParam), child);
    case WM_VSCROLL:
      return child != nullptr ? pass_scroll_to(child, nWParam) : VScroll(nWParam, nLParam);
    case WM_HSCROLL:
      return child != nullptr ? pass_scroll_to(child, nWParam) : HScroll(nWParam, nLParam);
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(nLParam);
      TControl* control = control_of(header.hwndFrom);
      return control != nullptr ? control->shared_from_this()->Notify(header) : std::nullopt;
    }
    case kit_message::kChildColor:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: {
      HBRUSH brush = CtlColor(child, reinterpret_cast<HDC>(nWParam));
      return brush != nullptr ? EventResult(reinterpret_cast<LRESULT>(brush)) : std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

EventResult TWindow::Command(int /*id*/, int nNotifyCode, HWND hWndControl) {
  TControl* control = control_of(hWndControl);
  if (control == nullptr) return std::nullopt;
  const WindowRef self(*this);
  control->shared_from_this()->Notified(nNotifyCode);
  if (TWindow* top = self.is_open() ? TopLevel() : nullptr) top->AEvalWhen();
  return 0;
}

EventResult TWindow::ReSize(int /*nSizeType*/, int /*width*/, int /*height*/) {
  if (oBar != nullptr) oBar->Adjust();
  if (oMsgBar != nullptr) oMsgBar->Adjust();
  evaluate_block(bResized);
  return std::nullopt;
}

EventResult TWindow::GetDlgCode(int /*nKey*/) { return std::nullopt; }

EventResult TWindow::KeyDown(int nKey, LPARAM nFlags) {
  evaluate_block(bKeyDown, nKey, nFlags);
  return std::nullopt;
}

EventResult TWindow::KeyChar(int nKey, LPARAM nFlags) {
  evaluate_block(bKeyChar, nKey, nFlags);
  return std::nullopt;
}

EventResult TWindow::LButtonDown(int nRow, int nCol, int nKeyFlags) {
  evaluate_block(bLClicked, nRow, nCol, nKeyFlags);
  return std::nullopt;
}

EventResult TWindow::LButtonUp(int /*nRow*/, int /*nCol*/, int /*nKeyFlags*/) { return std::nullopt; }

EventResult TWindow::LDblClick(int nRow, int nCol, int nKeyFlags) {
  evaluate_block(bLDblClick, nRow, nCol, nKeyFlags);
  return std::nullopt;
}

EventResult TWindow::RButtonDown(int nRow, int nCol, int nKeyFlags) {
  evaluate_block(bRClicked, nRow, nCol, nKeyFlags);
  return std::nullopt;
}

EventResult TWindow::MouseMove(int nRow, int nCol, int nKeyFlags) {
  return bMMoved ? decltype(bMMoved){bMMoved}(nRow, nCol, nKeyFlags) : std::nullopt;
}

EventResult TWindow::MouseLeave() { return std::nullopt; }

EventResult TWindow::MouseWheel(int nKeys, int nDelta, int nXPos, int nYPos) {
  if (!bMouseWheel) return std::nullopt;
  evaluate_block(bMouseWheel, nKeys, nDelta, nXPos, nYPos);
  return 0;
}

bool TWindow::ApplyCursor() {
  if (oCursor) SetCursor(oCursor.hCursor);
  return static_cast<bool>(oCursor);
}

EventResult TWindow::VScroll(WPARAM /*nWParam*/, LPARAM /*nLParam*/) { return std::nullopt; }

EventResult TWindow::HScroll(WPARAM /*nWParam*/, LPARAM /*nLParam*/) { return std::nullopt; }

EventResult TWindow::Destroy() { return std::nullopt; }

}  // namespace voltarix
