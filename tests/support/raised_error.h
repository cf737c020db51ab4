#pragma once

#include <functional>

#include "runtime/error.h"

namespace voltarix::test {

/// The error that `action` raises, caught before any installed handler sees it; `genCode` is 0 when it raises
/// none.
inline Error raised_error(const std::function<void()>& action) {
  const ScopedErrorHandler no_handler({});
  try {
    action();
  } catch (const UnhandledError& unhandled) {
    return unhandled.error();
  }
  return {};
}

}  // namespace voltarix::test
