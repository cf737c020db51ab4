/*
 * Collects the keys in one string, each of the same length, and sorts small items that refer to
 * them by place.
 */
#include "tables/key_sorter.h"

#include <algorithm>

#include "tables/bytes.h"

namespace voltarix {

void KeySorter::add(std::string_view key, std::uint32_t record) {
  // Read with the highest byte first, the head orders as the key's bytes do.
  const Slot head{0, std::min(key_length_, sizeof(Item::head)), Slot::kBigEndian};
  items_.push_back({head.get_wide(key), record, static_cast<std::uint32_t>(items_.size())});
  keys_ += key;
}

IndexEntry KeySorter::entry(const Item& item) const {
  return {{keys_.data() + item.place * key_length_, key_length_}, item.record};
}

std::vector<IndexEntry> KeySorter::sorted(bool unique) {
  std::ranges::sort(items_, [this](const Item& a, const Item& b) {
    return a.head != b.head ? a.head < b.head : entry(a) < entry(b);
  });
  std::vector<IndexEntry> entries;
  entries.reserve(items_.size());
  for (const Item& item : items_) {
    // Equal keys stand side by side after the sort, so comparing with the last one kept is enough.
    if (!unique || entries.empty() || entries.back().key != entry(item).key) entries.push_back(entry(item));
  }
  return entries;
}

}  // namespace voltarix
