#pragma once

#include "kit/window.h"

namespace voltarix {

/// Holds one of a window's painting pairs open for a scope; the window's `hDC` is the context to draw on.
template <auto Begin, auto Finish>
class SurfaceScope {
 public:
  explicit SurfaceScope(TWindow& window) : window_(window) { (window.*Begin)(); }
  SurfaceScope(const SurfaceScope&) = delete;
  SurfaceScope& operator=(const SurfaceScope&) = delete;
  ~SurfaceScope() {
    if (TWindow* window = window_.get()) (window->*Finish)();
  }

 private:
  WindowRef window_;
};

using HeldDC = SurfaceScope<&TWindow::GetDC, &TWindow::ReleaseDC>;
using PaintScope = SurfaceScope<&TWindow::BeginPaint, &TWindow::EndPaint>;
using DoubleBuffer = SurfaceScope<&TWindow::DispBegin, &TWindow::DispEnd>;

}  // namespace voltarix
