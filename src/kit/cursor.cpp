#include "kit/cursor.h"

namespace voltarix {

TCursor::TCursor(const std::string& name) : hCursor(LoadCursorA(GetModuleHandleA(nullptr), name.c_str())) {
  if (hCursor == nullptr && name == "WAIT") hCursor = LoadCursorA(nullptr, IDC_WAIT);
}

void CURSORHAND() { SetCursor(LoadCursorA(nullptr, IDC_HAND)); }

}  // namespace voltarix
