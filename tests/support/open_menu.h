#pragma once

#include <windows.h>

namespace voltarix::test {

/// The window of the pop-up menu that is open, or null.
inline HWND open_menu() {
  HWND menu = FindWindowA("#32768", nullptr);
  return IsWindowVisible(menu) != FALSE ? menu : nullptr;
}

inline bool menu_is_open() { return open_menu() != nullptr; }

}  // namespace voltarix::test
