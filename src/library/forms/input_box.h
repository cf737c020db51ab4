#pragma once

#include <string>

#include "kit/set_get.h"

namespace voltarix {

/// Asks for one line under a prompt, starting from the variable `cValue`: a text (whose length is the
/// field's), a date or a number. Only when the user confirms is the variable written and the answer true.
bool MSGGET(const std::string& cTitle, const std::string& cPrompt, const SetGet& cValue);

}  // namespace voltarix
