#include "tables/row_list.h"

#include <algorithm>
#include <utility>

namespace voltarix {

void RowList::assign(const Basis& basis, std::vector<std::uint32_t> records) {
  basis_ = basis;
  records_ = std::move(records);
  rows_.clear();
}

std::uint32_t RowList::row_of(std::uint32_t record) {
  // Most questions are about the last row again, or a neighbour.
  for (const std::uint32_t row : {last_row_, last_row_ + 1, last_row_ - 1}) {
    if (row >= 1 && row <= records_.size() && records_[row - 1] == record) return last_row_ = row;
  }
  if (rows_.empty() && !records_.empty()) {
    rows_.resize(std::size_t{std::ranges::max(records_)} + 1);
    for (std::uint32_t row = 1; row <= records_.size(); ++row) rows_[records_[row - 1]] = row;
  }
  return last_row_ = record < rows_.size() ? rows_[record] : 0;
}

}  // namespace voltarix
