#include "kit/cursor.h"

namespace voltarix {
namespace {

HCURSOR load_system_cursor(const std::string& name) {
  if (name == "ARROW") return LoadCursorA(nullptr, IDC_ARROW);
  if (name == "WAIT") return LoadCursorA(nullptr, IDC_WAIT);
  if (name == "HAND") return LoadCursorA(nullptr, IDC_HAND);
  return nullptr;
}

}  // namespace

TCursor::TCursor(const std::string& name) : hCursor(LoadCursorA(GetModuleHandleA(nullptr), name.c_str())) {
  if (hCursor == nullptr) hCursor = load_system_cursor(name);
}

void CURSORHAND() { SetCursor(LoadCursorA(nullptr, IDC_HAND)); }

}  // namespace voltarix
