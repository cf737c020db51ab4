#pragma once

#include <string>

// The errors of the subsystem "GuiKit". Each goes to the error handler.

namespace voltarix {

[[noreturn]] void raise_undefined_id(int id);
[[noreturn]] void raise_duplicated_id(int id);

/// Names the reason that GetLastError holds.
[[noreturn]] void raise_cannot_create(const std::string& window_class, const std::string& caption);

}  // namespace voltarix
