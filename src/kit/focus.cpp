// The keyboard focus: how it moves between controls, and the WHEN and VALID blocks that watch over it.

#include "kit/control.h"
#include "kit/dialog.h"
#include "kit/folder.h"
#include "kit/kept_exception.h"
#include "kit/kit_messages.h"
#include "kit/tab_order.h"
#include "runtime/scoped_value.h"

namespace voltarix {
namespace {

/// Set while the kit takes the focus from a control that should not have got it. That control's VALID is
/// not asked, or two refusing controls would pull the focus to and fro for ever.
bool correcting_focus = false;

/// Enabling a control or moving the focus sends notifications, each of which asks for the WHEN blocks again.
bool evaluating_when = false;

/// In a dialog the dialog manager does it, which also lends a push button the look of the default one.
void give_focus(HWND target) {
  if (target == nullptr) return;
  const auto* dialog = dynamic_cast<const TDialog*>(OWNDFROMHWND(GetAncestor(target, GA_ROOT)));
  if (dialog != nullptr && dialog->hWnd != target) {
    dialog->SendMsg(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
  } else {
    SetFocus(target);
    rethrow_kept_exception();
  }
}

void correct_focus(HWND target) {
  const ScopedValue correcting(correcting_focus, true);
  give_focus(target);
}

bool holds_focus(HWND window) {
  return window != nullptr && (GetFocus() == window || IsChild(window, GetFocus()));
}

void apply_when(TControl& control) {
  if (!control.bWhen || control.hWnd == nullptr) return;
  const bool in_use = std::function<bool()>{control.bWhen}();
  if (in_use == control.IsEnabled()) return;
  if (in_use) {
    control.Enable();
    return;
  }
  // With the focus on a disabled control, or nowhere, the keyboard would be dead.
  const bool had_focus = holds_focus(control.hWnd);
  HWND next = had_focus ? next_tab_stop(control.hWnd, false) : nullptr;
  if (next != nullptr) correct_focus(next);
  control.Disable();
  if (had_focus && next == nullptr) correct_focus(GetAncestor(control.hWnd, GA_ROOT));
}

}  // namespace

void TWindow::SetFocus() {
  if (hWnd != nullptr) ::SetFocus(hWnd);
  rethrow_kept_exception();
}

void TWindow::AEvalWhen() {
  if (evaluating_when || closing_) return;
  const ScopedValue evaluating(evaluating_when, true);
  for (const auto& control : controls_within(*this)) apply_when(*control);
}

void TWindow::GoNextCtrl(HWND control, bool backwards) {
  if (control == nullptr) return;
  HWND root = GetAncestor(control, GA_ROOT);
  SendMessageA(root, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  HWND next = next_tab_stop(control, backwards);
  if (next == nullptr) return;
  give_focus(next);
  if (!holds_focus(next)) return;

  // Only now has the control stored its value, on which the WHEN of its neighbours may depend.
  if (TWindow* top = OWNDFROMHWND(root)) top->AEvalWhen();
  HWND settled = next_tab_stop(control, backwards);
  if (settled != nullptr && settled != next) correct_focus(settled);
}

EventResult TWindow::GotFocus(HWND /*hWndLost*/) {
  const WindowRef self(*this);
  lFocused = true;
  evaluate_block(bGotFocus);
  if (!self.is_open() || IsChild(hWnd, GetFocus())) return 0;
  if (!focused_control_.is_open() || !focused_control_->IsEnabled() ||
      !IsWindowVisible(focused_control_->hWnd)) {
    return std::nullopt;
  }
  focused_control_->SetFocus();
  return 0;
}

EventResult TWindow::KillFocus(HWND hWndNew) { return LostFocus(hWndNew); }

EventResult TWindow::LostFocus(HWND /*hWndNew*/) {
  lFocused = false;
  evaluate_block(bLostFocus);
  return std::nullopt;
}

void TControl::NoteFocus() {
  if (TWindow* top = TopLevel()) top->focused_control_ = WindowRef(*this);
}

EventResult TControl::GotFocus(HWND /*hWndLost*/) {
  lFocused = true;
  NoteFocus();
  if (oWnd != nullptr && !cMsg.empty()) oWnd->SetMsg(cMsg);
  evaluate_block(bGotFocus);
  return std::nullopt;
}

void TControl::PostFocusLeft() const {
  // Windows is still moving the focus, and a message box or another move from here would confuse it.
  if (!correcting_focus) PostMsg(kit_message::kFocusLeft);
}

EventResult TControl::KillFocus(HWND hWndNew) {
  PostFocusLeft();
  return LostFocus(hWndNew);
}

EventResult TControl::LostFocus(HWND hWndNew) {
  if (oWnd != nullptr && !cMsg.empty()) oWnd->SetMsg("");
  return TWindow::LostFocus(hWndNew);
}

void TControl::FocusLeft() {
  HWND focus = GetFocus();
  const auto* target = dynamic_cast<const TControl*>(OWNDFROMHWND(focus));
  const bool went_to_neighbour = !holds_focus(hWnd) && IsChild(GetAncestor(hWnd, GA_ROOT), focus);
  if (went_to_neighbour && IsEnabled() && (target == nullptr || !target->lCancel)) {
    refused_ = !IsValid();
    if (refused_ && hWnd != nullptr) {
      reveal(*this);
      correct_focus(hWnd);
    }
  }
  if (TWindow* top = TopLevel()) top->AEvalWhen();
}

}  // namespace voltarix
