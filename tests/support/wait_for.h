#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace voltarix::test {

/// Long enough for a loaded machine. Only a failing test ever waits it out.
inline constexpr std::chrono::seconds kDeadline{60};

/// Polls until `condition` holds; false when the deadline passes first. Serves no window messages.
[[nodiscard]] inline bool wait_for(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace voltarix::test
