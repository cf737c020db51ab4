#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/set_get.h"
#include "kit/window.h"
#include "win32/handles.h"

namespace voltarix {

class TDialog;

/// A child window of a window or dialog, which owns it. A class of controls offers static factories, and
/// its constructor is public only for `Make`:
///
///     TLamp& TLamp::New(TWindow& owner, const LampOptions& options) {
///       auto& lamp = Make<TLamp>(owner);
///       lamp.Register("TLAMP");           // a stock control calls UseStockClass("EDIT") instead
///       lamp.nStyle = WS_CHILD | WS_VISIBLE;
///       lamp.Move(options.nTop, options.nLeft, options.nWidth, options.nHeight);
///       lamp.Attach();                    // ReDefine calls Bind(options.nId) instead of the last three
///       return lamp;
///     }
///
/// A control stays in memory while one of its event methods runs, even when a block destroys its owner;
/// `hWnd` and `oWnd` are null from then on.
class TControl : public TWindow, public std::enable_shared_from_this<TControl> {
 public:
  ~TControl() override;

  /// Takes the control off its owner's list and destroys its window.
  bool End() override;

  /// Called by the dialog as it starts: binds the item `nId`, takes its messages over and sets the font.
  /// An id that the dialog lacks raises "Non defined Id".
  virtual void Initiate(HWND hDlg);
  /// The control's item in the template of a dialog built in memory.
  std::vector<WORD> cToChar() const;
  /// An id that no control of the owner has.
  int GetNewId() const;

  Value VarGet() const { return bSetGet(); }
  void VarPut(const Value& value) const { bSetGet(value); }

  // What the owner tells the control

  /// A WM_COMMAND notification. Turns those of buttons, list boxes and combo boxes into `Click`, the
  /// messages kChange and kCloseUp, and `EditUpdate`.
  virtual void Notified(int nNotifyCode);
  /// A WM_NOTIFY notification.
  virtual EventResult Notify(const NMHDR& header);
  /// A click, or Alt with the "&" letter of `cCaption`.
  virtual void Click() {}
  /// True for a stock button and for a control that the program paints; a label's letter only moves the
  /// focus.
  bool IsClickable() const;
  /// Whether Enter in another control presses this one.
  virtual bool IsDefaultButton() const { return false; }
  virtual void Change() {}
  virtual void EditUpdate() {}
  /// The owner was resized, and this is its `oBar` or `oMsgBar`.
  virtual void Adjust() {}

  // What the library's validation and dialog helpers ask

  /// False for a control that only shows something.
  virtual bool IsTested() const { return true; }
  /// Writes a text that was typed but not yet stored into the variable.
  virtual void StoreShownText() {}
  /// The shown text is not empty and is no date.
  virtual bool BadDate() { return false; }
  /// The value does not fit its picture.
  virtual bool BadNumber() { return false; }
  /// Brings what is shown in step with the variable; by default, a refresh without erasing.
  virtual void RefreshIfStale() { Refresh(false); }
  /// A folder's pages.
  virtual std::vector<TDialog*> Pages() const { return {}; }
  /// Brings a folder's page to the front, counting from 1.
  virtual void SetOption(int /*nOption*/) {}

  // Tooltips

  /// Lets `cToolTip` appear where the mouse rests; called for every mouse move.
  void CheckToolTip();
  /// The same for a point of the client area, for a control whose `cToolTip` depends on the place.
  void ShowToolTip(int nRow, int nCol);

  // Events

  EventResult HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  HBRUSH CtlColor(HWND hWndChild, HDC dc) override;
  EventResult GotFocus(HWND hWndLost) override;
  /// `LostFocus` now; `bValid` and the owner's WHEN blocks once the focus has settled.
  EventResult KillFocus(HWND hWndNew) override;
  EventResult LostFocus(HWND hWndNew) override;
  /// Claims Tab, Enter and Esc from the dialog manager, and leaves the rest to the control's own class.
  EventResult GetDlgCode(int nKey) override;
  /// Tab moves the focus, Esc goes to the owner, a SETKEY binding runs and F1 is dropped: these end here.
  /// Any other key is shown to `bKeyDown` or, without one, to the owner.
  EventResult KeyDown(int nKey, LPARAM nFlags) override;
  /// Enter presses the default button, or else clicks the control with id 1; Tab and Esc are dropped. Any
  /// other character is shown to `bKeyChar` or, without one, to the owner.
  EventResult KeyChar(int nKey, LPARAM nFlags) override;
  /// A tab stop takes the focus.
  EventResult LButtonDown(int nRow, int nCol, int nKeyFlags) override;
  EventResult MouseMove(int nRow, int nCol, int nKeyFlags) override;
  EventResult Destroy() override;

  int nId = 0;
  SetGet bSetGet;
  std::function<bool()> bWhen;  ///< The control is disabled, and not validated, while this is false.
  /// The rule that the library's validation tests when the dialog is confirmed.
  std::function<bool(TControl& control)> Cargo;
  std::string cToolTip;
  bool lUpdate = false;
  bool lCancel = false;  ///< The focus may come here from a control whose `bValid` is false.

 protected:
  TControl() = default;

  /// GETWNDDEFAULT, for a factory that is given no owner. Raises an error when there is no such window.
  static TWindow& DefaultOwner();

  /// Constructs a control that `owner` keeps.
  template <typename Control, typename... Arguments>
  static Control& Make(TWindow& owner, Arguments&&... arguments) {
    auto control = std::make_shared<Control>(std::forward<Arguments>(arguments)...);
    control->oWnd = &owner;
    owner.owned_.push_back(control);
    return *control;
  }

  /// Makes a window class of Windows, which paints itself, this control's class.
  void UseStockClass(const std::string& name);
  /// Creates the window from the class, `nStyle`, `nId`, `cCaption` and the position, and sets its font.
  void Create();
  /// Ends a `New`: takes a new id unless it has one; then `Create` and `AddControl` when the owner's window
  /// exists (`Initiate` is not called), else `DefControl`.
  void Attach();
  /// Ends a `ReDefine`: `DefControl` for the item `id` of the owner's resource.
  void Bind(int id);

  /// Set by a class whose own `KeyDown` evaluates `bKeyDown`, so that TControl's goes on to the owner.
  bool evaluates_key_block_ = false;

 private:
  friend class TDialog;
  friend class TWindow;

  void SetUpWindow();
  void ComboNotified(int nNotifyCode);
  void NoteFocus();
  void PostFocusLeft() const;
  void FocusLeft();
  void PressDefaultButton();
  void RelayToToolTip(UINT message, LPARAM position) const;
  void DestroyToolTip();

  Owned<HWND, DestroyWindow> tooltip_;
  std::string tooltip_text_;
  bool from_resource_ = false;
  bool refused_ = false;  ///< `bValid` was false when the focus last left.
};

/// The controls of `window`, with those inside them and on their pages. Holding the list keeps them in
/// memory.
std::vector<std::shared_ptr<TControl>> controls_within(const TWindow& window);

}  // namespace voltarix
