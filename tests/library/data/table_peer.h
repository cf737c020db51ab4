#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

/// Lets four programs loose on these steps at the same moment, and expects all of them to finish.
inline void run_four_peers_at_once(const std::string& steps) {
  std::vector<ChildProcess> peers;
  for (const std::string name : {"A", "B", "C", "D"}) {
    peers.push_back(start_peer("+" + name + " ?GO " + steps));
    ASSERT_TRUE(wait_for_signal(name));
  }
  FCREATE("GO");
  for (ChildProcess& peer : peers) EXPECT_EQ(peer.wait(), 0U);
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
