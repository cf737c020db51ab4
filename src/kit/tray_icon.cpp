#include "kit/tray_icon.h"

#include <shellapi.h>

#include <utility>

namespace voltarix {
namespace {

/// Broadcast by a shell that has started anew, and so knows none of the icons.
UINT taskbar_created() {
  static const UINT message = RegisterWindowMessageA("TaskbarCreated");
  return message;
}

}  // namespace

TTrayIcon::TTrayIcon(TWindow& owner, const TIcon& icon, std::string tip, ClickBlock right_click)
    : picture_(icon), tip_(std::move(tip)), right_click_(std::move(right_click)) {
  oWnd = &owner;
  nStyle = WS_POPUP;
  Register("TTRAYICON");
  CreateHandle(RECT{}, 0);
  TellShell(NIM_ADD);
}

TTrayIcon::~TTrayIcon() { CloseQuietly(); }

EventResult TTrayIcon::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nMsg == kNotification) {
    if (nLParam == WM_RBUTTONDOWN) RightClick();
    return 0;
  }
  if (nMsg == taskbar_created()) TellShell(NIM_ADD);
  return TWindow::HandleEvent(nMsg, nWParam, nLParam);
}

EventResult TTrayIcon::Destroy() {
  TellShell(NIM_DELETE);
  picture_.End();
  return TWindow::Destroy();
}

void TTrayIcon::TellShell(DWORD request) const {
  NOTIFYICONDATAA entry{.cbSize = sizeof entry,
                        .hWnd = hWnd,
                        .uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP,
                        .uCallbackMessage = kNotification,
                        .hIcon = picture_.hIcon};
  tip_.copy(entry.szTip, sizeof entry.szTip - 1);
  Shell_NotifyIconA(request, &entry);
}

void TTrayIcon::RightClick() const {
  POINT mouse{};
  GetCursorPos(&mouse);
  ScreenToClient(hWnd, &mouse);
  // A menu of a program in the background would not close on a click elsewhere.
  SetForegroundWindow(hWnd);
  evaluate_block(right_click_, mouse.y, mouse.x);
}

}  // namespace voltarix
