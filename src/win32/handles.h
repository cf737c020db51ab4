#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace voltarix {

/// A Windows handle that `Release` frees. Null means none.
template <typename Handle, auto Release>
struct HandleReleaser {
  void operator()(Handle handle) const { Release(handle); }
};
template <typename Handle, auto Release>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, HandleReleaser<Handle, Release>>;

using OwnedBitmap = Owned<HBITMAP, DeleteObject>;
using OwnedBrush = Owned<HBRUSH, DeleteObject>;
using OwnedFont = Owned<HFONT, DeleteObject>;
using OwnedPalette = Owned<HPALETTE, DeleteObject>;
using OwnedPen = Owned<HPEN, DeleteObject>;
using OwnedDC = Owned<HDC, DeleteDC>;
using OwnedHandle = Owned<HANDLE, CloseHandle>;

/// Owns the result of a call that fails with INVALID_HANDLE_VALUE, such as CreateFileA.
inline OwnedHandle own_valid(HANDLE handle) {
  return OwnedHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

/// Keeps a GDI object selected into a device context. A null object leaves the context as it is.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object)
      : dc_(dc), previous_(object != nullptr ? SelectObject(dc, object) : nullptr) {}
  ~SelectedObject() {
    if (previous_ != nullptr) SelectObject(dc_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

/// Borrows the device context of a window's client area, or of the screen for a null window.
class WindowDC {
 public:
  explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDC() { ReleaseDC(window_, dc_); }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;

  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace voltarix
