#pragma once

#include <windows.h>

#include <string>

#include "tests/support/child_process.h"
#include "tests/support/wait_for.h"
#include "win32/files.h"

namespace voltarix::test {

inline constexpr const char* kBusyText = "Il sistema è momentaneamente occupato...";

/// Starts the second program of table_peer.cpp with these steps.
inline ChildProcess start_peer(const std::string& steps) {
  return ChildProcess(built_program("table_peer.exe"), steps);
}

[[nodiscard]] inline bool wait_for_signal(const std::string& name) {
  return wait_for([&] { return file_exists(name); });
}

/// Whether some program shows a wait box with this title and text.
inline bool wait_box_shows(const std::string& title, const std::string& text) {
  HWND box = FindWindowA(nullptr, title.c_str());
  return box != nullptr && IsWindowVisible(box) &&
         FindWindowExA(box, nullptr, nullptr, text.c_str()) != nullptr;
}

[[nodiscard]] inline bool wait_for_busy_box() {
  return wait_for([] { return wait_box_shows("Attendere", kBusyText); });
}

}  // namespace voltarix::test
