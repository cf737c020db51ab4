#pragma once

#include <functional>

namespace voltarix {

using KeyAction = std::function<void()>;

/// Binds `action` to a virtual key for the whole process; an empty action removes the binding. A bound key
/// runs its action in place of reaching a control. Returns the previous binding.
KeyAction SETKEY(int nKey, KeyAction action);

/// The action bound to the key; empty when there is none.
KeyAction SETKEY(int nKey);

/// True while the key is down, as of the message being served.
bool GETKEYSTATE(int nKey);

/// True while the key is physically down.
bool GETASYNCKEY(int nKey);

}  // namespace voltarix
