// The life of a window object and of its window.

#include "kit/window.h"

#include <algorithm>

#include "kit/control.h"
#include "kit/errors.h"
#include "kit/kept_exception.h"
#include "kit/message_loop.h"

namespace voltarix {
namespace {

// Plain pointers, so that an object with static storage can still be destroyed after `main`.
TWindow* newest_object = nullptr;
TWindow* main_window = nullptr;

TIcon load_window_icon(const std::string& name) {
  const TIcon from_file = TIcon::from_file(name);
  return from_file ? from_file : TIcon(name);
}

}  // namespace

WindowRef::WindowRef(TWindow& window) : target_(window.self_) {}

bool WindowRef::is_open() const { return get() != nullptr && get()->hWnd != nullptr; }

TWindow::TWindow() : self_(std::make_shared<TWindow*>(this)), older_(std::exchange(newest_object, this)) {}

TWindow::TWindow(const WindowOptions& options) : TWindow() {
  oWnd = options.oWnd;
  cCaption = options.cTitle;
  nStyle = options.nStyle | WS_CLIPCHILDREN;
  Register("TWINDOW");
  CreateHandle(options.bounds, 0);
  if (!options.cIcon.empty()) {
    icon_ = load_window_icon(options.cIcon);
    SendMsg(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_.hIcon));
  }
  MakeDefault();
  if (main_window == nullptr) main_window = this;
}

TWindow::~TWindow() {
  CloseQuietly();
  // Still linked when the object is destroyed from inside its window's destruction.
  Unlink();
  *self_ = nullptr;

  TWindow** link = &newest_object;
  while (*link != this) link = &(*link)->older_;
  *link = older_;
  for (TWindow* other = newest_object; other != nullptr; other = other->older_) {
    if (other->oWnd == this) other->oWnd = nullptr;
  }
}

void TWindow::Activate(const WindowActivation& how) {
  const WindowRef self(*this);
  if (how.bInit) bInit = how.bInit;
  if (how.bValid) bValid = how.bValid;
  {
    // The first layout is the one at the size that the window is shown with.
    auto resized = std::exchange(bResized, nullptr);
    ShowWindow(hWnd, how.lMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    if (self.is_open()) bResized = how.bResized ? how.bResized : resized;
  }
  rethrow_kept_exception();
  if (self.is_open()) evaluate_block(bInit);
  if (self.is_open()) {
    const RECT client = GetCliRect();
    ReSize(how.lMaximized ? SIZE_MAXIMIZED : SIZE_RESTORED, client.right, client.bottom);
  }
  if (self.is_open() && oWnd == nullptr && !message_loop_runs()) {
    STOPUNTIL([&self] { return !self.is_open(); });
  }
}

bool TWindow::End() {
  const WindowRef self(*this);
  if (hWnd != nullptr && !closing_ && !IsValid()) return !self.is_open();
  if (self.is_open()) Close();
  return true;
}

bool TWindow::IsValid() {
  // A copy, since the block may replace itself.
  return !bValid || std::function<bool()>{bValid}();
}

void TWindow::Close() {
  if (hWnd == nullptr || std::exchange(closing_, true)) return;
  HandOverOwnedWindows();
  DestroyWindow(hWnd);
  rethrow_kept_exception();
}

void TWindow::CloseQuietly() noexcept {
  if (hWnd == nullptr) return;
  // The variables that the controls and blocks refer to may be gone already.
  for (TWindow* other = newest_object; other != nullptr; other = other->older_) {
    if (other == this || IsChild(hWnd, other->hWnd)) other->quiet_ = true;
  }
  if (std::exchange(closing_, true)) return;
  HandOverOwnedWindows();
  DestroyWindow(hWnd);
}

/// Windows destroys a window's owned windows with it. A dialog that took this window as its owner only
/// because it was the active one must not share its fate.
void TWindow::HandOverOwnedWindows() const {
  const auto heir = reinterpret_cast<LONG_PTR>(GetWindow(hWnd, GW_OWNER));
  for (const TWindow* other = newest_object; other != nullptr; other = other->older_) {
    if (other->oWnd == nullptr && other->hWnd != nullptr && GetWindow(other->hWnd, GW_OWNER) == hWnd) {
      SetWindowLongPtrA(other->hWnd, GWLP_HWNDPARENT, heir);
    }
  }
}

void TWindow::Register(const std::string& name, UINT class_style) {
  window_class_ = name;
  WNDCLASSA description{};
  if (GetClassInfoA(GetModuleHandleA(nullptr), name.c_str(), &description)) return;

  // Like a stock control, a window of this class is linked to its object after it was created.
  description.style = class_style;
  description.lpfnWndProc = DefWindowProcA;
  description.hInstance = GetModuleHandleA(nullptr);
  description.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  description.lpszClassName = name.c_str();
  RegisterClassA(&description);
}

void TWindow::CreateHandle(const std::optional<RECT>& bounds, int id) {
  HWND window = CreateWindowExA(
      0, window_class_.c_str(), cCaption.c_str(), nStyle, bounds ? bounds->left : CW_USEDEFAULT,
      bounds ? bounds->top : CW_USEDEFAULT, bounds ? bounds->right - bounds->left : CW_USEDEFAULT,
      bounds ? bounds->bottom - bounds->top : CW_USEDEFAULT, oWnd != nullptr ? oWnd->hWnd : nullptr,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  if (window == nullptr) raise_cannot_create(window_class_, cCaption);
  Link(window);
}

void TWindow::Link(HWND window) {
  hWnd = window;
  quiet_ = false;
  closing_ = false;
  nOldProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWindow::WindowProc)));
}

void TWindow::Unlink() {
  if (hWnd == nullptr) return;
  SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(nOldProc));
  hWnd = nullptr;
  lFocused = false;
  may_be_default_ = false;
  if (main_window == this) main_window = nullptr;
}

LRESULT CALLBACK TWindow::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  TWindow* object = OWNDFROMHWND(window);
  if (object == nullptr) return DefWindowProcA(window, message, wparam, lparam);
  const WNDPROC old_procedure = object->nOldProc;

  auto* control = dynamic_cast<TControl*>(object);
  const auto kept_alive = control != nullptr ? control->weak_from_this().lock() : nullptr;

  EventResult result;
  if (message == WM_NCDESTROY) {
    object->Unlink();
  } else if (!object->quiet_ || message == WM_DESTROY) {
    const bool handled = run_in_callback([&] { result = object->HandleEvent(message, wparam, lparam); });
    // A message whose handler threw ends here (a WM_CLOSE would close the window), unless Windows needs it.
    if (!handled) result = message == WM_PAINT || message == WM_DESTROY ? EventResult() : EventResult(0);
  }
  if (result) return *result;
  return IsWindow(window) ? CallWindowProcA(old_procedure, window, message, wparam, lparam) : 0;
}

void TWindow::AddControl(TControl& control) { aControls.push_back(&control); }

void TWindow::DefControl(TControl& control) {
  if (FindControl(control.nId) != nullptr) raise_duplicated_id(control.nId);
  aControls.push_back(&control);
}

TControl* TWindow::FindControl(int id) const {
  const auto found = std::ranges::find(aControls, id, &TControl::nId);
  return found == aControls.end() ? nullptr : *found;
}

void TWindow::InitiateControls() {
  // A copy, since a control may make further ones.
  for (TControl* control : std::vector(aControls)) {
    if (control->hWnd == nullptr) control->Initiate(hWnd);
  }
}

TWindow* TWindow::TopLevel() const { return OWNDFROMHWND(GetAncestor(hWnd, GA_ROOT)); }

TWindow* OWNDFROMHWND(HWND window) {
  if (window == nullptr) return nullptr;
  TWindow* object = newest_object;
  while (object != nullptr && object->hWnd != window) object = object->older_;
  return object;
}

TWindow* WNDMAIN() { return main_window; }

TWindow* GETWNDDEFAULT() {
  TWindow* object = newest_object;
  while (object != nullptr && !object->may_be_default_) object = object->older_;
  return object;
}

}  // namespace voltarix
