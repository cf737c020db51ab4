// A control's tooltip: a window of the system's own, made when the mouse first comes by.

#include "kit/control.h"
// Needs <windows.h> before it.
#include <commctrl.h>

namespace voltarix {
namespace {

HWND create_tooltip(HWND control, std::string text) {
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
  InitCommonControlsEx(&classes);
  HWND tooltip =
      CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0,
                      0, 0, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  TTTOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = control;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text.data();
  SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  return tooltip;
}

}  // namespace

void TControl::CheckToolTip() {
  POINT mouse{};
  GetCursorPos(&mouse);
  ScreenToClient(hWnd, &mouse);
  ShowToolTip(mouse.y, mouse.x);
}

void TControl::ShowToolTip(int nRow, int nCol) {
  if (cToolTip != tooltip_text_) DestroyToolTip();
  if (cToolTip.empty() || hWnd == nullptr) return;
  if (tooltip_ == nullptr) {
    tooltip_.reset(create_tooltip(hWnd, cToolTip));
    tooltip_text_ = cToolTip;
  }
  RelayToToolTip(WM_MOUSEMOVE, MAKELPARAM(nCol, nRow));
}

void TControl::RelayToToolTip(UINT message, LPARAM position) const {
  if (tooltip_ == nullptr) return;
  MSG event{.hwnd = hWnd, .message = message, .lParam = position, .time = GetTickCount()};
  GetCursorPos(&event.pt);
  SendMessageA(tooltip_.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&event));
}

void TControl::DestroyToolTip() { tooltip_.reset(); }

}  // namespace voltarix
