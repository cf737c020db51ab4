#pragma once

#include <string>

namespace voltarix {

/// One column of a table: `{"NAME", 'C', 30}`, `{"PRICE", 'N', 9, 2}`, `{"NOTES", 'M'}`.
struct Field {
  std::string name;
  char type = 'C';  ///< C text, N number, D date, L logical, M memo.
  int length = 0;   ///< Only texts and numbers need one.
  int decimals = 0;

  bool operator==(const Field&) const = default;
};

}  // namespace voltarix
