#pragma once

#include <ostream>

#include "runtime/value.h"

// How a failed expectation shows the runtime's values.
namespace voltarix {

inline void PrintTo(Date date, std::ostream* out) { *out << '[' << DTOS(date) << ']'; }

inline void PrintTo(const Value& value, std::ostream* out) {
  *out << VALTYPE(value) << " [" << display_text(value) << ']';
}

}  // namespace voltarix
