#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <utility>

namespace voltarix {

/// Serves every pending window message. Returns false when WM_QUIT is pending; that message stays in the
/// queue, so that every enclosing loop ends too. Throws what a handler threw.
bool SYSREFRESH();

/// Waits for and serves window messages until `done` holds; it is asked after every message, and a few times
/// a second besides. Returns false when WM_QUIT ended the wait first. Throws what a handler threw.
bool STOPUNTIL(const std::function<bool()>& done);

/// True inside STOPUNTIL, which modal dialogs and TWindow::Activate wait with.
bool message_loop_runs();

/// Runs `work` on behalf of a Windows callback, which no exception may cross: what it throws is kept for
/// `rethrow_kept_exception`. Of several exceptions the first is kept, but a Break gives way to any other.
/// Returns whether `work` ran to its end.
template <typename Work>
bool run_in_callback(Work&& work) noexcept;

/// Throws the exception that a callback kept, if any. The loops and the kit's methods call it; call it
/// yourself after a Windows function that runs handlers (TrackPopupMenu, MessageBox, CallWindowProc).
/// While another exception unwinds the stack it throws nothing, drops a Break and keeps any other for later.
void rethrow_kept_exception();

bool has_kept_exception();

namespace detail {
std::exception_ptr take_kept_exception() noexcept;
/// Keeps whichever matters most of `earlier`, the one kept now and `later`.
void keep_exception(std::exception_ptr earlier, std::exception_ptr later) noexcept;
}  // namespace detail

template <typename Work>
bool run_in_callback(Work&& work) noexcept {
  // An exception that is already waiting is set aside, so that it does not surface inside unrelated work.
  std::exception_ptr earlier = detail::take_kept_exception();
  std::exception_ptr thrown;
  try {
    std::forward<Work>(work)();
  } catch (...) {
    thrown = std::current_exception();
  }
  const bool finished = !thrown;
  detail::keep_exception(std::move(earlier), std::move(thrown));
  return finished;
}

}  // namespace voltarix
