// The keys that every control handles alike.

#include <algorithm>

#include "kit/control.h"
#include "kit/dialog.h"
#include "kit/keys.h"
#include "kit/kit_messages.h"
#include "kit/message_loop.h"

namespace voltarix {
namespace {

bool is_dialog_key(int key) { return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE; }

const TControl* find_default_button(const TWindow& window) {
  const auto controls = controls_within(window);
  const auto found = std::ranges::find_if(controls, [](const auto& control) {
    return control->IsDefaultButton() && IsWindowVisible(control->hWnd);
  });
  return found == controls.end() ? nullptr : found->get();
}

}  // namespace

EventResult TControl::GetDlgCode(int nKey) {
  if (!is_dialog_key(nKey)) return std::nullopt;
  return CallOldProc(WM_GETDLGCODE) | DLGC_WANTALLKEYS;
}

EventResult TControl::KeyDown(int nKey, LPARAM nFlags) {
  if (oWnd == nullptr) return 0;
  if (nKey == VK_ESCAPE) {
    oWnd->KeyDown(nKey, nFlags);
    return 0;
  }
  if (nKey == VK_TAB) {
    oWnd->GoNextCtrl(hWnd, GETKEYSTATE(VK_SHIFT));
    return 0;
  }
  if (const KeyAction action = SETKEY(nKey)) {
    action();
    return 0;
  }
  if (nKey == VK_F1) return 0;

  if (bKeyDown && !evaluates_key_block_) return TWindow::KeyDown(nKey, nFlags);
  oWnd->KeyDown(nKey, nFlags);
  return std::nullopt;
}

EventResult TControl::KeyChar(int nKey, LPARAM nFlags) {
  if (nKey == VK_RETURN) PressDefaultButton();
  if (is_dialog_key(nKey) || oWnd == nullptr) return 0;

  if (bKeyChar) return TWindow::KeyChar(nKey, nFlags);
  oWnd->KeyChar(nKey, nFlags);
  return std::nullopt;
}

void TControl::PressDefaultButton() {
  // When Enter opens a modal dialog, its character still arrives here, behind that dialog.
  if (!IsWindowEnabled(GetAncestor(hWnd, GA_ROOT))) return;
  // An edit field has just moved the focus on; its VALID is still in the queue, and may object.
  refused_ = false;
  SYSREFRESH();
  const TWindow* top = TopLevel();
  const auto* dialog = dynamic_cast<const TDialog*>(top);
  if (top == nullptr || refused_ || (dialog != nullptr && dialog->is_ending())) return;

  if (const TControl* button = find_default_button(*top)) {
    if (button != this && button->IsEnabled()) button->SendMsg(WM_KEYDOWN, VK_RETURN);
  } else if (const TControl* first = top->FindControl(IDOK); first != nullptr && first->IsEnabled()) {
    first->SendMsg(kit_message::kClick);
  }
}

}  // namespace voltarix
