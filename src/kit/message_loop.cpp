#include "kit/message_loop.h"

#include "kit/control.h"
#include "kit/dialog.h"
#include "kit/folder.h"
#include "kit/kept_exception.h"
#include "kit/keys.h"
#include "kit/kit_messages.h"
#include "runtime/scoped_value.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

/// STOPUNTIL's condition may come true without a message, for instance through another process.
constexpr DWORD kPollMilliseconds = 50;

bool loop_runs = false;

bool has_mnemonic(const std::string& caption, char letter) {
  const std::string plain = STRTRAN(caption, "&&");
  const auto mark = plain.find('&');
  return mark != std::string::npos && mark + 1 < plain.size() && UPPER(plain[mark + 1]) == UPPER(letter);
}

/// The usable control of `window` with that "&" letter.
TControl* find_by_mnemonic(const TWindow& window, char letter) {
  for (const auto& control : controls_within(window)) {
    const bool usable = control->IsEnabled() && IsWindowVisible(control->hWnd);
    if (usable && control->IsClickable() && has_mnemonic(control->cCaption, letter)) return control.get();
  }
  return nullptr;
}

/// Alt with a letter, for the controls that the dialog manager does not know as buttons.
bool click_by_mnemonic(const TWindow& window, char letter) {
  const TControl* control = find_by_mnemonic(window, letter);
  if (control == nullptr) return false;
  const bool is_stock_button = (control->CallOldProc(WM_GETDLGCODE) & DLGC_BUTTON) != 0;
  if (is_stock_button && dynamic_cast<const TDialog*>(&window) != nullptr) return false;
  control->SendMsg(is_stock_button ? BM_CLICK : kit_message::kClick);
  return true;
}

/// Ctrl+Tab and Ctrl+Shift+Tab, whichever control has the focus.
bool turn_folder_page(const TWindow& window, WPARAM key) {
  TFolder* folder = key == VK_TAB && GETKEYSTATE(VK_CONTROL) ? active_folder(window) : nullptr;
  if (folder != nullptr) folder->TurnPage(GETKEYSTATE(VK_SHIFT));
  return folder != nullptr;
}

/// Tab in a control that does not ask for it, so that all of them follow the kit's order.
bool tab_onwards(TWindow& window, const MSG& key) {
  if (key.wParam != VK_TAB || key.hwnd == window.hWnd) return false;
  const LRESULT wanted = SendMessageA(key.hwnd, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&key));
  if ((wanted & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) != 0) return false;
  window.GoNextCtrl(key.hwnd, GETKEYSTATE(VK_SHIFT));
  return true;
}

void dispatch(MSG& message) {
  if (TWindow* top = OWNDFROMHWND(GetAncestor(message.hwnd, GA_ROOT))) {
    if (message.message == WM_SYSCHAR && click_by_mnemonic(*top, static_cast<char>(message.wParam))) return;
    if (message.message == WM_KEYDOWN && turn_folder_page(*top, message.wParam)) return;
    if (message.message == WM_KEYDOWN && tab_onwards(*top, message)) return;
    if (dynamic_cast<const TDialog*>(top) != nullptr && IsDialogMessageA(top->hWnd, &message)) return;
  }
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

enum class Turn { kServed, kIdle, kQuit };

Turn serve_one_message() {
  rethrow_kept_exception();
  MSG message{};
  Turn turn = Turn::kServed;
  if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    turn = Turn::kIdle;
  } else if (message.message == WM_QUIT) {
    PostQuitMessage(static_cast<int>(message.wParam));
    turn = Turn::kQuit;
  } else {
    dispatch(message);
  }
  rethrow_kept_exception();
  return turn;
}

}  // namespace

bool SYSREFRESH() {
  Turn turn = Turn::kServed;
  while (turn == Turn::kServed) turn = serve_one_message();
  return turn != Turn::kQuit;
}

bool STOPUNTIL(const std::function<bool()>& done) {
  const ScopedValue running(loop_runs, true);
  while (!done()) {
    const Turn turn = serve_one_message();
    if (turn == Turn::kQuit) return false;
    if (turn == Turn::kIdle) {
      MsgWaitForMultipleObjectsEx(0, nullptr, kPollMilliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
  }
  rethrow_kept_exception();
  return true;
}

bool message_loop_runs() { return loop_runs; }

}  // namespace voltarix
