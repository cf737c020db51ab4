#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/brush.h"
#include "kit/color.h"
#include "kit/cursor.h"
#include "kit/font.h"
#include "kit/icon.h"

namespace voltarix {

class TControl;
class TWindow;

/// What an event method answers: a number ends the message there, nothing lets `nOldProc` process it.
using EventResult = std::optional<LRESULT>;

/// Evaluates a copy of `block`, if it is set, so that the block may replace itself or destroy its holder.
template <typename Signature, typename... Arguments>
void evaluate_block(const std::function<Signature>& block, Arguments&&... arguments) {
  if (block) std::function<Signature>{block}(std::forward<Arguments>(arguments)...);
}

/// A pointer to a window object that turns null when the object is destroyed. A block may destroy the object
/// that evaluates it, so code that goes on after a block takes one of these first.
class WindowRef {
 public:
  WindowRef() = default;
  explicit WindowRef(TWindow& window);

  TWindow* get() const { return target_ ? *target_ : nullptr; }
  TWindow* operator->() const { return get(); }
  /// True while the object exists and has its window.
  bool is_open() const;

 private:
  std::shared_ptr<TWindow*> target_;
};

struct WindowOptions {
  std::string cTitle = {};
  std::optional<RECT> bounds = {};  ///< Screen pixels; Windows chooses when there are none.
  std::string cIcon = {};           ///< An icon file or, failing that, an icon resource.
  DWORD nStyle = WS_OVERLAPPEDWINDOW;
  TWindow* oWnd = nullptr;  ///< The owner.
};

/// A block that is not given leaves the window's own in place.
struct WindowActivation {
  bool lMaximized = false;
  std::function<void()> bInit = {};
  std::function<bool()> bValid = {};
  std::function<void()> bResized = {};
};

/// A top-level window, and the base of every dialog and control. Each Windows message reaches the object
/// through `HandleEvent`, which calls the event method with unpacked arguments, rows before columns.
///
/// The object outlives its window: once that is gone `hWnd` is null and the methods do nothing. Destroying
/// the object destroys the window at once, without asking `bValid` and with no event but `Destroy`.
/// Exceptions thrown by event methods and blocks come out of the nearest loop or kit method
/// (kept_exception.h).
class TWindow {
 public:
  /// Creates the window, hidden. The first one becomes the main window.
  explicit TWindow(const WindowOptions& options);
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;
  virtual ~TWindow();

  // Life cycle

  /// Shows the window, evaluates `bInit` and lays it out. When it has no owner and no message loop runs yet,
  /// serves messages until it has closed.
  void Activate(const WindowActivation& how = {});
  /// Closes the window if `bValid` agrees. Returns whether it is closed.
  virtual bool End();

  // Geometry, in pixels: of the screen for a top-level window, else of the owner's client area

  /// Also works before the window exists. A size that is not given stays.
  void Move(int top, int left, std::optional<int> width = {}, std::optional<int> height = {});
  void SetSize(int width, int height);
  /// Centres a top-level window on the screen.
  void Center();
  /// The outer rectangle.
  RECT GetCoors() const;
  RECT GetCliRect() const;
  int nWidth() const;
  int nHeight() const;

  // State

  std::string GetText() const;
  virtual void SetText(const std::string& text);
  void SetFont(const TFont& font);
  /// The window's own font, else the one it got from its dialog, else its owner's.
  HFONT GetFont() const;
  /// A colour that is not given stays. The background also becomes `oBrush`. Does not repaint.
  void SetColor(const std::optional<Color>& text, const std::optional<Color>& back);
  void Show();
  void Hide();
  virtual void Enable();
  virtual void Disable();
  bool IsEnabled() const;
  virtual void SetFocus();
  /// Asks for a repaint; a control that shows a value reads it again.
  virtual void Refresh(bool lErase = true);
  /// Shows `text` in the status bar of this window or of its nearest owner that has one.
  virtual void SetMsg(const std::string& text);

  LRESULT SendMsg(UINT nMsg, WPARAM nWParam = 0, LPARAM nLParam = 0) const;
  void PostMsg(UINT nMsg, WPARAM nWParam = 0, LPARAM nLParam = 0) const;
  /// Hands a message to `nOldProc`, past the event methods.
  LRESULT CallOldProc(UINT nMsg, WPARAM nWParam = 0, LPARAM nLParam = 0) const;

  // Controls

  /// Lists a control whose window exists.
  void AddControl(TControl& control);
  /// Lists a control that is bound when the dialog starts. An id in use raises "Duplicated Id".
  void DefControl(TControl& control);
  /// The control of this window with that id, or null.
  TControl* FindControl(int id) const;
  /// Refreshes the controls whose `lUpdate` is set.
  void Update();
  /// Enables or disables every control that has a `bWhen`. The kit calls it when a dialog starts, when the
  /// focus has moved and after each notification of a control.
  void AEvalWhen();
  /// Moves the focus on from `control`, through the tab stops of the whole top-level window.
  void GoNextCtrl(HWND control, bool backwards = false);

  // Painting. `hDC` is set between each pair; prefer the guards of kit/paint_scope.h.

  /// Counted: while a context is held, it is the one that is returned.
  HDC GetDC();
  void ReleaseDC();
  void BeginPaint();
  void EndPaint();
  /// Sends the drawing to an image in memory, which `DispEnd` copies to the window.
  void DispBegin();
  void DispEnd();

  // These only call the program's hooks (kit/hooks.h).
  void SayText(const std::string& text, const RECT& area);
  void SayPalBmp(HBITMAP bitmap, const RECT& area);
  HBITMAP ReadPalBmpEx(const std::string& name);

  // Events

  /// Every message passes here first.
  virtual EventResult HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam);
  /// WM_PAINT: `Paint` and then `bPainted` between BeginPaint and EndPaint. Stock controls paint themselves.
  virtual EventResult Display();
  virtual void Paint() {}
  /// Fills with `oBrush`, when there is one.
  virtual EventResult EraseBkGnd(HDC dc);
  /// A child asks for its colours: sets them in `dc` and returns its brush, or null for the default.
  virtual HBRUSH CtlColor(HWND hWndChild, HDC dc);
  /// Fits `oBar` and `oMsgBar`, then evaluates `bResized`.
  virtual EventResult ReSize(int nSizeType, int width, int height);
  virtual EventResult GotFocus(HWND hWndLost);
  virtual EventResult KillFocus(HWND hWndNew);
  virtual EventResult LostFocus(HWND hWndNew);
  virtual EventResult GetDlgCode(int nKey);
  virtual EventResult KeyDown(int nKey, LPARAM nFlags);
  virtual EventResult KeyChar(int nKey, LPARAM nFlags);
  virtual EventResult LButtonDown(int nRow, int nCol, int nKeyFlags);
  virtual EventResult LButtonUp(int nRow, int nCol, int nKeyFlags);
  virtual EventResult LDblClick(int nRow, int nCol, int nKeyFlags);
  virtual EventResult RButtonDown(int nRow, int nCol, int nKeyFlags);
  virtual EventResult MouseMove(int nRow, int nCol, int nKeyFlags);
  virtual EventResult MouseLeave();
  virtual EventResult MouseWheel(int nKeys, int nDelta, int nXPos, int nYPos);
  /// WM_SETCURSOR over the client area: shows `oCursor`. Returns whether it set a cursor.
  virtual bool ApplyCursor();
  /// The window's own scroll bars; a scroll-bar control gets the messages of kit/kit_messages.h instead.
  virtual EventResult VScroll(WPARAM nWParam, LPARAM nLParam);
  virtual EventResult HScroll(WPARAM nWParam, LPARAM nLParam);
  /// WM_COMMAND: passes a control's notification on to its `Notified`.
  virtual EventResult Command(int id, int nNotifyCode, HWND hWndControl);
  /// WM_DESTROY.
  virtual EventResult Destroy();

  HWND hWnd = nullptr;
  HDC hDC = nullptr;
  WNDPROC nOldProc = nullptr;  ///< The window's procedure before the kit took over its messages.
  TWindow* oWnd = nullptr;     ///< The owner.

  // Where the window is created, or was last moved to by `Move`; bottom and right are its last pixels.
  int nTop = 0;
  int nLeft = 0;
  int nBottom = -1;
  int nRight = -1;

  DWORD nStyle = 0;  ///< Read when the window is created.
  int nHelpId = 0;
  std::string cCaption;
  std::string cMsg;
  std::string cVarName;
  Color nClrText = GetSysColor(COLOR_WINDOWTEXT);
  Color nClrPane = GetSysColor(COLOR_BTNFACE);
  TBrush oBrush;
  TFont oFont;
  TCursor oCursor;
  bool lActive = true;
  bool lFocused = false;
  int nMinTrackHeight = 0;  ///< The user cannot make the window lower than this.

  /// In the order they were made. A control that was ended leaves the list, but references to it stay valid
  /// as long as this object lives.
  std::vector<TControl*> aControls;
  TControl* oBar = nullptr;
  TControl* oMsgBar = nullptr;

  using KeyBlock = std::function<void(int nKey, LPARAM nFlags)>;
  using MouseBlock = std::function<void(int nRow, int nCol, int nKeyFlags)>;

  std::function<void()> bInit;
  /// Of a window or dialog: whether it may close. Of a control: whether the focus may go to another one.
  std::function<bool()> bValid;
  std::function<void()> bResized;
  std::function<void(HDC dc)> bPainted;
  std::function<void()> bGotFocus;
  std::function<void()> bLostFocus;
  KeyBlock bKeyDown;
  KeyBlock bKeyChar;
  MouseBlock bLClicked;
  MouseBlock bRClicked;
  MouseBlock bLDblClick;
  std::function<EventResult(int nRow, int nCol, int nKeyFlags)> bMMoved;
  std::function<void(int nKeys, int nDelta, int nXPos, int nYPos)> bMouseWheel;

 protected:
  /// An object without a window yet.
  TWindow();

  /// Makes `name` this window's class and, the first time, registers it as one that the program paints.
  void Register(const std::string& name, UINT class_style = CS_VREDRAW | CS_HREDRAW);
  /// Creates the window in `oWnd`; a failure raises "Cannot create window or control".
  void CreateHandle(const std::optional<RECT>& bounds, int id);
  /// Takes over the messages of an existing window.
  void Link(HWND window);
  /// Destroys the window, asking nobody.
  void Close();
  /// `Close` for destructors: runs no event but `Destroy`, and throws nothing.
  void CloseQuietly() noexcept;
  /// Evaluates `bValid`; true when there is none.
  bool IsValid();
  /// Calls `Initiate` of every listed control that has no window yet.
  void InitiateControls();
  /// The object of the top-level window that this one lies in; null when there is none.
  TWindow* TopLevel() const;
  /// Remembers this as the window that GETWNDDEFAULT gives.
  void MakeDefault() { may_be_default_ = true; }
  /// Sets the window's colours in `dc` and returns its brush; null when it has no colours of its own.
  HBRUSH ApplyColors(HDC dc);

  std::string window_class_;
  bool paints_itself_ = true;  ///< False for the stock controls of Windows.

 private:
  friend class TControl;
  friend class WindowRef;
  friend TWindow* GETWNDDEFAULT();
  friend TWindow* OWNDFROMHWND(HWND window);

  /// One level of GetDC, BeginPaint or DispBegin.
  struct Surface;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void Unlink();
  void HandOverOwnedWindows() const;
  EventResult HandleInput(UINT nMsg, WPARAM nWParam, LPARAM nLParam);
  EventResult HandleChildMessage(UINT nMsg, WPARAM nWParam, LPARAM nLParam);
  void PushSurface(std::shared_ptr<Surface> surface);
  void PopSurface();

  std::shared_ptr<TWindow*> self_;
  TWindow* older_ = nullptr;  ///< The next in the list of all objects.
  std::vector<std::shared_ptr<TControl>> owned_;
  std::vector<std::shared_ptr<Surface>> surfaces_;
  TIcon icon_;
  WindowRef focused_control_;
  bool may_be_default_ = false;
  bool quiet_ = false;
  bool closing_ = false;
};

/// The object of a window, or null when it is not one of the kit's.
TWindow* OWNDFROMHWND(HWND window);

/// The first top-level TWindow, while it is open; else null.
TWindow* WNDMAIN();

/// The most recent top-level window or dialog that has not closed, or null.
TWindow* GETWNDDEFAULT();

}  // namespace voltarix
