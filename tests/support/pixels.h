#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace voltarix::test {

/// The pixels of a window, as they were when it was captured.
struct Capture {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;

  /// Throws for a point outside.
  COLORREF at(int x, int y) const;
  int count(COLORREF color) const;
  bool operator==(const Capture&) const = default;
};

/// The client area with its children, after any pending paint message but without forcing a repaint.
Capture capture(HWND window);

/// The same with the frame and the caption.
Capture capture_with_frame(HWND window);

/// Saves the window with its frame as `name`.png in the host folder that the environment variable
/// VOLTARIX_SCREENSHOTS names; does nothing when it is not set.
void save_screenshot(HWND window, const std::string& name);

}  // namespace voltarix::test
