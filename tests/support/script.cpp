/*
 * Plays a user's steps from inside whatever message loop runs on the test's thread. A timer
 * without a window calls on_tick, which finds the function kept in `tickers` under the timer's id;
 * for a Script that is tick(), which runs at most one step per call. Ticks can arrive while a step
 * is still running in a loop of its own, so busy_, gave_up_ and last_progress_ decide whether a
 * tick runs the front step, waits or gives up.
 */
#include "tests/support/script.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <utility>

#include "kit/kept_exception.h"
#include "kit/message_loop.h"
#include "runtime/scoped_value.h"

namespace voltarix::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr UINT kTickMilliseconds = 10;
/// For one step of a user: long enough for a loaded machine.
constexpr std::chrono::seconds kPatience{20};

std::map<UINT_PTR, std::function<void()>> tickers;

void CALLBACK on_tick(HWND /*window*/, UINT /*message*/, UINT_PTR id, DWORD /*time*/) {
  const auto found = tickers.find(id);
  // Runs a copy, because the function may destroy its own Ticker, which erases the map entry while
  // the call is still going on.
  if (found != tickers.end()) run_in_callback(std::function<void()>{found->second});
}

}  // namespace

bool pump_until(const std::function<bool()>& condition) {
  const auto deadline = Clock::now() + kPatience;
  while (SYSREFRESH() && Clock::now() < deadline) {
    if (condition()) return true;
    MsgWaitForMultipleObjectsEx(0, nullptr, kTickMilliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  return condition();
}

Ticker::Ticker(std::function<void()> tick) : id_(SetTimer(nullptr, 0, kTickMilliseconds, on_tick)) {
  tickers[id_] = std::move(tick);
}

Ticker::~Ticker() {
  KillTimer(nullptr, id_);
  tickers.erase(id_);
}

Script::Script() : ticker_([this] { tick(); }) {}

Script::~Script() {
  if (gave_up_) {
    take_quit_message();
  } else if (!steps_.empty()) {
    ADD_FAILURE() << "The script's step of line " << steps_.front().line << " never ran.";
  }
}

Script& Script::then(Action action, int line) { return when({}, std::move(action), line); }

Script& Script::when(std::function<bool()> condition, Action action, int line) {
  steps_.push_back({.condition = std::move(condition), .action = std::move(action), .line = line});
  last_progress_ = Clock::now();
  return *this;
}

Script& Script::then_nested(Action action, int line) {
  then(std::move(action), line);
  steps_.back().nested = true;
  return *this;
}

void Script::tick() {
  // With no step left, none running and no loop to end, the clock is set anew, so that an idle
  // script does not run out of patience.
  const bool awaited = !steps_.empty() || busy_ || message_loop_runs();
  if (!awaited) last_progress_ = Clock::now();
  if (gave_up_ || Clock::now() - last_progress_ > kPatience) return give_up();
  if (busy_ || steps_.empty()) return;

  const ScopedValue running(busy_, true);
  if (steps_.front().condition && !steps_.front().condition()) return;
  // The step leaves the queue before its action runs, since ticks inside a nested action look at
  // the front for the next one.
  const Step step = std::move(steps_.front());
  steps_.pop_front();
  last_progress_ = Clock::now();
  // Staying busy keeps ticks out of loops that an ordinary action enters; a nested action clears
  // the flag so that they run the following steps.
  busy_ = !step.nested;
  if (step.action) step.action();
}

void Script::give_up() {
  // The failure is reported once, but later ticks come here again and post another WM_QUIT, for an
  // outer loop after an inner one has used up its own.
  if (!std::exchange(gave_up_, true)) {
    ADD_FAILURE() << (steps_.empty() ? "The loop still runs after the script's last step."
                                     : "The script is stuck at line " + std::to_string(steps_.front().line));
  }
  EndMenu();
  PostQuitMessage(0);
}

HWND find_window(const std::string& title) {
  HWND window = nullptr;
  while ((window = FindWindowExA(nullptr, window, nullptr, title.c_str())) != nullptr) {
    if (IsWindowVisible(window) && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) break;
  }
  return window;
}

std::string window_text(HWND window) {
  // One character more than the text, for the null that GetWindowTextA writes but does not count;
  // the resize then cuts it off.
  std::string text(GetWindowTextLengthA(window) + 1, '\0');
  text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
  return text;
}

std::string window_class(HWND window) {
  std::array<char, 64> name{};
  GetClassNameA(window, name.data(), name.size());
  return name.data();
}

bool take_quit_message() {
  // WM_QUIT comes up only behind every other posted message.
  if (SYSREFRESH()) return false;
  MSG message{};
  return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

}  // namespace voltarix::test
