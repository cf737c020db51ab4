#pragma once

#include <windows.h>

#include <string>

namespace voltarix {

/// A mouse cursor. Windows keeps loaded cursors for the life of the process, so copies are free.
class TCursor {
 public:
  /// No cursor of its own: tests false.
  TCursor() = default;
  /// The program's cursor resource of that name. Without one, "WAIT" is the system's hourglass.
  explicit TCursor(const std::string& name);

  void End() { hCursor = nullptr; }
  explicit operator bool() const { return hCursor != nullptr; }

  HCURSOR hCursor = nullptr;
};

/// Shows the hand cursor until the mouse moves on.
void CURSORHAND();

}  // namespace voltarix
