#include "kit/kept_exception.h"

#include "runtime/error.h"

namespace voltarix {
namespace {

std::exception_ptr kept_exception;

bool is_break(const std::exception_ptr& exception) noexcept {
  try {
    std::rethrow_exception(exception);
  } catch (const Break&) {
    return true;
  } catch (...) {
    return false;
  }
}

std::exception_ptr weightier(std::exception_ptr first, std::exception_ptr second) noexcept {
  return !first || (second && is_break(first)) ? std::move(second) : std::move(first);
}

}  // namespace

void rethrow_kept_exception() {
  if (!kept_exception) return;
  if (std::uncaught_exceptions() == 0) std::rethrow_exception(detail::take_kept_exception());
  // The operation that a Break would abandon is being abandoned already.
  if (is_break(kept_exception)) kept_exception = nullptr;
}

bool has_kept_exception() { return static_cast<bool>(kept_exception); }

std::exception_ptr detail::take_kept_exception() noexcept { return std::exchange(kept_exception, nullptr); }

void detail::keep_exception(std::exception_ptr earlier, std::exception_ptr later) noexcept {
  kept_exception = weightier(weightier(std::move(earlier), kept_exception), std::move(later));
}

}  // namespace voltarix
