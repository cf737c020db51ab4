#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/window.h"

namespace voltarix {

/// A dialog's `nResult` and its close code in `Cargo`.
inline constexpr int kDialogOk = IDOK;
inline constexpr int kDialogCancel = IDCANCEL;

struct DialogOptions {
  /// Without its trailing blanks, it replaces the resource's caption.
  std::string cCaption = {};
  /// A dialog resource of the program. Without one the dialog is built in memory from the fields below.
  std::string cResName = {};
  // The outer rectangle, in pixels of the screen or, for a page, of its parent.
  int nTop = 0;
  int nLeft = 0;
  int nWidth = 320;
  int nHeight = 200;
  DWORD nStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  /// The owner; by default the window that is active when the dialog starts.
  TWindow* oWnd = nullptr;
};

/// A block that is not given leaves the dialog's own in place.
struct DialogActivation {
  bool lCentered = false;
  std::function<bool()> bValid = {};
  bool lModal = true;
  /// Runs when the window and its controls exist, before they are shown.
  std::function<void()> bInit = {};
  /// Widens the dialog and its controls by one sixth.
  bool lResize16 = false;
};

/// A dialog: construct it, make its controls, `Activate` it. Esc and the close box end it with
/// kDialogCancel and leave `Cargo` alone.
class TDialog : public TWindow {
 public:
  explicit TDialog(const DialogOptions& options = {});
  ~TDialog() override;

  /// Creates and shows the dialog. A modal one disables its owner and returns when it has closed, also for
  /// WM_QUIT; an exception closes it on its way out.
  void Activate(const DialogActivation& how = {});
  /// Creates the dialog, hidden and without a frame, as a page inside `parent`. Its controls join the tab
  /// order of the dialog around it, and Esc and Enter go to that dialog.
  void ActivateAsPage(TWindow& parent);

  /// If `bValid` agrees, stores `result` in `nResult` and closes. A modal dialog asks `bValid` at once and
  /// closes when the running handler has returned; a modeless one does both when messages are next served.
  /// Returns false only for a modal dialog that stays open.
  bool End(int result);
  bool End() override { return End(kDialogCancel); }
  /// True once `bValid` has let the dialog go.
  bool is_ending() const { return ending_; }

  EventResult HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  EventResult KeyDown(int nKey, LPARAM nFlags) override;
  EventResult Command(int id, int nNotifyCode, HWND hWndControl) override;

  std::optional<int> Cargo;  ///< How the user asked to close: kDialogOk, kDialogCancel or neither.
  int nResult = kDialogCancel;
  bool lModify = false;

 private:
  std::vector<WORD> BuildTemplate() const;
  void Open(HWND parent);
  void Start(HWND owner, const DialogActivation& how);
  void RunModal(HWND owner);
  void FocusFirstControl();
  bool Finish(int result);

  std::string resource_;
  bool modal_ = false;
  bool page_ = false;
  bool ending_ = false;
};

}  // namespace voltarix
