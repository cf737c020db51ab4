#pragma once

#include "runtime/value.h"

namespace voltarix {

/// Scrambles a text or a number, without a key: it keeps the user table from a casual glance and from nothing
/// more. Applied again it gives back every text and every positive whole number. Empty values and those of
/// other types stay as they are. Stored tables depend on the mapping, which must never change.
Value CRYPT(const Value& xValue);

}  // namespace voltarix
