#pragma once

#include <exception>
#include <utility>

// No exception may cross a window procedure or another callback of Windows. The kit catches it there, keeps
// it, and throws it again once control is back in the program's own code.

namespace voltarix {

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
