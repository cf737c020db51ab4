#include "kit/dialog.h"

#include "kit/control.h"
#include "kit/dialog_template.h"
#include "kit/errors.h"
#include "kit/kept_exception.h"
#include "kit/kit_messages.h"
#include "kit/message_loop.h"
#include "kit/tab_order.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

constexpr double kResize16Factor = 1.16668;
/// On a child window the bits of the two size boxes would mean WS_GROUP and WS_TABSTOP.
constexpr DWORD kFrameStyles = WS_POPUP | WS_OVERLAPPEDWINDOW | DS_MODALFRAME;

/// The dialog's object takes its messages over once it exists; until then Windows' defaults do.
INT_PTR CALLBACK default_dialog_procedure(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

int widened(int pixels) { return static_cast<int>(pixels * kResize16Factor); }

void widen(TDialog& dialog) {
  dialog.SetSize(widened(dialog.nWidth()), dialog.nHeight());
  for (HWND child = GetWindow(dialog.hWnd, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, dialog.hWnd, reinterpret_cast<POINT*>(&place), 2);
    MoveWindow(child, widened(place.left), place.top, widened(place.right - place.left),
               place.bottom - place.top, FALSE);
  }
}

/// Keeps a window disabled for a scope. One that was disabled already stays so.
class DisabledWindow {
 public:
  explicit DisabledWindow(HWND window)
      : window_(window != nullptr && !EnableWindow(window, FALSE) ? window : nullptr) {}
  DisabledWindow(const DisabledWindow&) = delete;
  DisabledWindow& operator=(const DisabledWindow&) = delete;
  ~DisabledWindow() {
    if (window_ != nullptr) EnableWindow(window_, TRUE);
  }

 private:
  HWND window_;
};

}  // namespace

TDialog::TDialog(const DialogOptions& options) : resource_(options.cResName) {
  cCaption = RTRIM(options.cCaption);
  nStyle = options.nStyle;
  oWnd = options.oWnd;
  Move(options.nTop, options.nLeft, options.nWidth, options.nHeight);
  MakeDefault();
}

TDialog::~TDialog() { CloseQuietly(); }

void TDialog::Activate(const DialogActivation& how) {
  if (hWnd != nullptr) return;
  if (how.bValid) bValid = how.bValid;
  if (how.bInit) bInit = how.bInit;
  modal_ = how.lModal;
  HWND owner =
      oWnd != nullptr && oWnd->hWnd != nullptr ? GetAncestor(oWnd->hWnd, GA_ROOT) : GetActiveWindow();

  const WindowRef self(*this);
  try {
    Start(owner, how);
    if (how.lModal && self.is_open()) RunModal(owner);
  } catch (...) {
    if (self.is_open()) CloseQuietly();
    throw;
  }
}

void TDialog::ActivateAsPage(TWindow& parent) {
  oWnd = &parent;
  page_ = true;
  Open(parent.hWnd);
  evaluate_block(bInit);
}

void TDialog::Start(HWND owner, const DialogActivation& how) {
  const WindowRef self(*this);
  Open(owner);
  if (how.lResize16) widen(*this);
  if (how.lCentered) Center();
  AEvalWhen();
  if (self.is_open()) evaluate_block(bInit);
  if (!self.is_open() || ending_) return;

  FocusFirstControl();
  if (self.is_open()) Show();
}

void TDialog::RunModal(HWND owner) {
  const WindowRef self(*this);
  {
    // Enabled again before the dialog goes, or Windows would activate another program's window.
    const DisabledWindow disabled(owner);
    STOPUNTIL([&] { return !self.is_open() || ending_; });
  }
  if (self.is_open()) Close();
}

std::vector<WORD> TDialog::BuildTemplate() const {
  if (!resource_.empty()) return load_template(resource_);
  std::vector<DialogTemplate> items;
  items.reserve(aControls.size());
  for (const TControl* control : aControls) {
    if (!control->from_resource_) items.push_back(control->cToChar());
  }
  return make_template(nStyle, items);
}

void TDialog::Open(HWND parent) {
  DialogTemplate words = BuildTemplate();
  if (words.empty()) raise_cannot_create(resource_, cCaption);
  change_style(words, {.remove = WS_VISIBLE});
  if (page_) {
    change_style(words,
                 {.remove = kFrameStyles, .add = WS_CHILD | DS_CONTROL, .add_extended = WS_EX_CONTROLPARENT});
  }
  HWND window =
      CreateDialogIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<DLGTEMPLATE*>(words.data()),
                                 parent, default_dialog_procedure, 0);
  if (window == nullptr) raise_cannot_create(resource_.empty() ? "TDIALOG" : resource_, cCaption);

  if (resource_.empty()) MoveWindow(window, nLeft, nTop, nWidth(), nHeight(), FALSE);
  if (!cCaption.empty()) SetWindowTextA(window, cCaption.c_str());
  Link(window);
  nResult = kDialogCancel;
  ending_ = false;
  InitiateControls();
  rethrow_kept_exception();
}

/// Unless `bInit` has chosen a control already.
void TDialog::FocusFirstControl() {
  if (IsChild(hWnd, GetFocus())) return;
  HWND first = first_tab_stop(hWnd);
  ::SetFocus(first != nullptr ? first : hWnd);
  rethrow_kept_exception();
}

bool TDialog::End(int result) {
  if (hWnd == nullptr || ending_) return true;
  if (modal_) return Finish(result);
  PostMsg(kit_message::kEndDialog, result);
  return true;
}

bool TDialog::Finish(int result) {
  const WindowRef self(*this);
  if (!IsValid()) return !self.is_open();
  if (self.get() == nullptr) return true;
  nResult = result;
  ending_ = true;
  if (!modal_) Close();
  return true;
}

EventResult TDialog::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nMsg == kit_message::kEndDialog) {
    Finish(static_cast<int>(nWParam));
    return 0;
  }
  // A multi-line edit control asks its parent to close on Esc.
  if (nMsg == WM_CLOSE && page_) return KeyDown(VK_ESCAPE, 0);
  return TWindow::HandleEvent(nMsg, nWParam, nLParam);
}

EventResult TDialog::KeyDown(int nKey, LPARAM nFlags) {
  if (nKey != VK_ESCAPE) return TWindow::KeyDown(nKey, nFlags);
  if (!page_) {
    End();
  } else if (TWindow* top = TopLevel()) {
    top->KeyDown(nKey, nFlags);
  }
  return 0;
}

EventResult TDialog::Command(int id, int nNotifyCode, HWND hWndControl) {
  // The dialog manager's word for Esc.
  if (id == IDCANCEL && nNotifyCode == BN_CLICKED && OWNDFROMHWND(hWndControl) == nullptr) {
    return KeyDown(VK_ESCAPE, 0);
  }
  return TWindow::Command(id, nNotifyCode, hWndControl);
}

}  // namespace voltarix
