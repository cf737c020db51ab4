#include "kit/errors.h"

#include <windows.h>

#include <array>
#include <cstdio>

#include "runtime/error.h"

namespace voltarix {
namespace {

enum SubCode : int { kUndefinedId = 1, kDuplicatedId = 2, kCannotCreate = 3 };

[[noreturn]] void raise_kit_error(SubCode code, const std::string& description,
                                  const std::string& operation) {
  raise_error({.subCode = code, .subSystem = "GuiKit", .description = description, .operation = operation});
}

std::string id_text(int id) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "No: %6d", id);
  return text.data();
}

std::string system_error_text(DWORD code) {
  std::array<char, 512> buffer{};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer.data(),
                 buffer.size(), nullptr);
  std::string text = buffer.data();
  text.erase(text.find_last_not_of(" \r\n") + 1);
  return text;
}

}  // namespace

void raise_undefined_id(int id) { raise_kit_error(kUndefinedId, "Non defined Id", id_text(id)); }

void raise_duplicated_id(int id) { raise_kit_error(kDuplicatedId, "Duplicated Id", id_text(id)); }

void raise_cannot_create(const std::string& window_class, const std::string& caption) {
  const std::string reason = system_error_text(GetLastError());
  raise_kit_error(kCannotCreate, "Cannot create window or control",
                  "Class: " + window_class + ", Caption: " + caption + ", System error: " + reason);
}

}  // namespace voltarix
