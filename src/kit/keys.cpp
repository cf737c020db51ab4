#include "kit/keys.h"

#include <windows.h>

#include <map>
#include <utility>

namespace voltarix {
namespace {

std::map<int, KeyAction>& bindings() {
  static std::map<int, KeyAction> table;
  return table;
}

}  // namespace

KeyAction SETKEY(int nKey, KeyAction action) { return std::exchange(bindings()[nKey], std::move(action)); }

KeyAction SETKEY(int nKey) {
  const auto found = bindings().find(nKey);
  return found == bindings().end() ? KeyAction() : found->second;
}

bool GETKEYSTATE(int nKey) { return GetKeyState(nKey) < 0; }

bool GETASYNCKEY(int nKey) { return HIBYTE(GetAsyncKeyState(nKey)) != 0; }

}  // namespace voltarix
