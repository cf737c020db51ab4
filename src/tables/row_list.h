#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace voltarix {

/// The records that skipping visits in one order, kept for as long as nothing they depend on changes.
class RowList {
 public:
  struct Basis {
    std::uint64_t pages = 0;
    std::uint32_t record_count = 0;
    std::optional<std::uint64_t> deletions;  ///< Nothing while deleted records show.

    bool operator==(const Basis&) const = default;
  };

  bool rests_on(const Basis& basis) const { return basis_ == basis; }
  void assign(const Basis& basis, std::vector<std::uint32_t> records);

  const std::vector<std::uint32_t>& records() const { return records_; }

  /// From 1; 0 when the record is no row.
  std::uint32_t row_of(std::uint32_t record);

  std::size_t memory_held() const { return (records_.capacity() + rows_.capacity()) * sizeof(std::uint32_t); }

 private:
  std::optional<Basis> basis_;
  std::vector<std::uint32_t> records_;
  std::vector<std::uint32_t> rows_;  ///< By record number. Made when first needed.
  std::uint32_t last_row_ = 0;
};

}  // namespace voltarix
