#pragma once

#include <windows.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>

namespace voltarix::test {

/// Serves window messages until `condition` holds and the queue is empty; false when the deadline passes.
[[nodiscard]] bool pump_until(const std::function<bool()>& condition);

/// Calls a function every few milliseconds from whichever loop serves messages, that of a message box or a
/// menu included. Windows delivers these ticks only when no other message is waiting.
class Ticker {
 public:
  explicit Ticker(std::function<void()> tick);
  Ticker(const Ticker&) = delete;
  Ticker& operator=(const Ticker&) = delete;
  ~Ticker();

 private:
  UINT_PTR id_;
};

/// Plays the user while the test is blocked in a modal dialog or another nested loop:
///
///     Script script;
///     script.then([] { type_text("abc"); press_key(VK_RETURN); })
///         .when([&] { return boxes.count() == 1; }, [] { press_key(VK_ESCAPE); });
///     dialog.Activate();
///
/// Steps run in order, each once the input of the one before has been served. When a step is not reached in
/// time, or the loop still runs long after the last one, the test fails and WM_QUIT ends the loops.
/// Steps that never ran fail the test too.
class Script {
 public:
  using Action = std::function<void()>;

  Script();
  ~Script();

  Script& then(Action action, int line = __builtin_LINE());
  /// Waits for `condition` first.
  Script& when(std::function<bool()> condition, Action action = {}, int line = __builtin_LINE());
  /// For an action that blocks in a loop of its own, in which the following steps are to run.
  Script& then_nested(Action action, int line = __builtin_LINE());

  bool done() const { return steps_.empty(); }

 private:
  struct Step {
    std::function<bool()> condition;
    Action action;
    bool nested = false;
    int line = 0;
  };

  void tick();
  void give_up();

  std::deque<Step> steps_;
  std::chrono::steady_clock::time_point last_progress_ = std::chrono::steady_clock::now();
  bool busy_ = false;
  bool gave_up_ = false;
  Ticker ticker_;
};

/// The visible top-level window of this thread with that title, or null.
HWND find_window(const std::string& title);

std::string window_text(HWND window);
std::string window_class(HWND window);

/// Takes a pending WM_QUIT out of the queue, so that it does not end the next test's loops.
bool take_quit_message();

}  // namespace voltarix::test
