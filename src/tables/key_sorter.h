#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/cdx_node.h"

namespace voltarix {

/// Gathers the keys of an order that is being built.
class KeySorter {
 public:
  explicit KeySorter(std::size_t key_length) : key_length_(key_length) {}

  void add(std::string_view key, std::uint32_t record);

  /// The entries, which point into this sorter. With `unique`, of each key only the lowest record.
  std::vector<IndexEntry> sorted(bool unique);

 private:
  /// Most comparisons are settled by the first bytes of the keys, which travel with the item as a number.
  struct Item {
    std::uint64_t head;
    std::uint32_t record;
    std::uint32_t place;
  };

  IndexEntry entry(const Item& item) const;

  std::size_t key_length_;
  std::string keys_;
  std::vector<Item> items_;
};

}  // namespace voltarix
