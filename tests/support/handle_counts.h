#pragma once

#include <ostream>

namespace voltarix::test {

/// What this process holds. Take the first count after one round of the work: Windows fills caches then.
struct HandleCounts {
  int gdi_objects = 0;
  int windows = 0;

  bool operator==(const HandleCounts&) const = default;
};

HandleCounts handle_counts();

std::ostream& operator<<(std::ostream& out, const HandleCounts& counts);

}  // namespace voltarix::test
