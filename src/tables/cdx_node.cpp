#include "tables/cdx_node.h"

#include <algorithm>
#include <bit>

#include "tables/bytes.h"

namespace voltarix {
namespace {

constexpr Slot kAttributes{0, 2};
constexpr Slot kKeyCount{2, 2};
constexpr Slot kLeftSibling{4, 4};
constexpr Slot kRightSibling{8, 4};
constexpr std::uint32_t kRootAttribute = 1;
constexpr std::uint32_t kLeafAttribute = 2;
constexpr std::size_t kInteriorEntries = 12;
constexpr std::size_t kPointerSize = 4;

constexpr Slot kFreeBytes{12, 2};
constexpr Slot kRecordMask{14, 4};
constexpr Slot kSharedMask{18, 1};
constexpr Slot kTrailingMask{19, 1};
constexpr Slot kRecordBits{20, 1};
constexpr Slot kSharedBits{21, 1};
constexpr Slot kTrailingBits{22, 1};
constexpr Slot kEntrySize{23, 1};
constexpr std::size_t kLeafEntries = 24;
constexpr std::size_t kMinEntrySize = 3;
constexpr std::size_t kMaxRecordBits = 32;
constexpr std::size_t kMaxCountBits = 8;

constexpr std::uint64_t mask(std::size_t bits) { return (std::uint64_t{1} << bits) - 1; }

/// How a leaf packs a record number and two counts into one number.
struct Packing {
  std::size_t record_bits;
  std::size_t shared_bits;
  std::size_t trailing_bits;
  std::size_t entry_size;

  static Packing choose(KeyShape shape, std::uint32_t greatest_record) {
    const std::size_t count_bits = std::bit_width(shape.length);
    const std::size_t bits = std::bit_width(greatest_record) + 2 * count_bits;
    const std::size_t size = std::max(kMinEntrySize, (bits + 7) / 8);
    return {std::min(kMaxRecordBits, 8 * size - 2 * count_bits), count_bits, count_bits, size};
  }

  bool is_sound() const {
    return record_bits <= kMaxRecordBits && shared_bits <= kMaxCountBits && trailing_bits <= kMaxCountBits &&
           entry_size <= sizeof(std::uint64_t) && record_bits + shared_bits + trailing_bits <= 8 * entry_size;
  }

  Slot slot(std::size_t index) const { return {kLeafEntries + index * entry_size, entry_size}; }
};

std::size_t shared_length(std::string_view a, std::string_view b) {
  return static_cast<std::size_t>(std::ranges::mismatch(a, b).in1 - a.begin());
}

std::size_t interior_entry_size(KeyShape shape) { return shape.length + 2 * kPointerSize; }

/// Where an interior node keeps its entry number `index`.
struct InteriorSlots {
  InteriorSlots(KeyShape shape, std::size_t index)
      : key{kInteriorEntries + index * interior_entry_size(shape), shape.length},
        record{key.end(), kPointerSize, Slot::kBigEndian},
        child{record.end(), kPointerSize, Slot::kBigEndian} {}

  Slot key;
  Slot record;
  Slot child;
};

void encode_interior(const Node& node, std::string& page) {
  for (std::size_t i = 0; i < node.size(); ++i) {
    const InteriorSlots slots(node.shape, i);
    page.replace(slots.key.offset, slots.key.size, node.entry(i).key);
    slots.record.put(page, node.records[i]);
    slots.child.put(page, node.children[i]);
  }
}

void encode_leaf(const Node& node, std::string& page) {
  const Packing packing = Packing::choose(node.shape, node.empty() ? 0 : std::ranges::max(node.records));
  std::size_t keys_begin = kPageSize;
  std::string_view previous;
  for (std::size_t i = 0; i < node.size(); ++i) {
    const std::string_view key = without_trailing(node.entry(i).key, node.shape.fill);
    const std::uint64_t shared = shared_length(key, previous);
    const std::uint64_t trailing = node.shape.length - key.size();
    const std::uint64_t counts = shared | trailing << packing.shared_bits;
    packing.slot(i).put(page, node.records[i] | counts << packing.record_bits);
    const std::string_view rest = key.substr(static_cast<std::size_t>(shared));
    keys_begin -= rest.size();
    rest.copy(page.data() + keys_begin, rest.size());
    previous = key;
  }
  kFreeBytes.put(page, keys_begin - packing.slot(node.size()).offset);
  kRecordMask.put(page, mask(packing.record_bits));
  kSharedMask.put(page, mask(packing.shared_bits));
  kTrailingMask.put(page, mask(packing.trailing_bits));
  kRecordBits.put(page, packing.record_bits);
  kSharedBits.put(page, packing.shared_bits);
  kTrailingBits.put(page, packing.trailing_bits);
  kEntrySize.put(page, packing.entry_size);
}

bool decode_interior(std::string_view page, std::size_t count, Node& node) {
  if (count == 0 || kInteriorEntries + count * interior_entry_size(node.shape) > kPageSize) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const InteriorSlots slots(node.shape, i);
    node.insert(i, {slots.key.in(page), slots.record.get(page)}, slots.child.get(page));
  }
  return true;
}

bool decode_leaf(std::string_view page, std::size_t count, Node& node) {
  if (count == 0) return true;
  const Packing packing{kRecordBits.get(page), kSharedBits.get(page), kTrailingBits.get(page),
                        kEntrySize.get(page)};
  const std::size_t entries_end = packing.slot(count).offset;
  if (!packing.is_sound() || packing.entry_size == 0 || entries_end > kPageSize) return false;

  const std::size_t length = node.shape.length;
  node.keys.assign(count * length, node.shape.fill);
  node.records.resize(count);
  std::size_t keys_begin = kPageSize;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t packed = packing.slot(i).get_wide(page);
    const std::uint64_t counts = packed >> packing.record_bits;
    const auto shared = static_cast<std::size_t>(counts & mask(packing.shared_bits));
    const auto trailing =
        static_cast<std::size_t>(counts >> packing.shared_bits & mask(packing.trailing_bits));
    if (shared + trailing > length || (i == 0 && shared > 0)) return false;
    const std::size_t stored = length - shared - trailing;
    if (stored > keys_begin - entries_end) return false;
    keys_begin -= stored;
    char* key = node.keys.data() + i * length;
    if (shared > 0) std::copy_n(key - length, shared, key);
    page.copy(key + shared, stored, keys_begin);
    node.records[i] = static_cast<std::uint32_t>(packed & mask(packing.record_bits));
  }
  return true;
}

bool is_ascending(const Node& node) {
  for (std::size_t i = 0; i < node.size(); ++i) {
    if (node.records[i] == 0 || (i > 0 && node.entry(i - 1) >= node.entry(i))) return false;
  }
  return true;
}

template <typename Items>
auto at(Items& items, std::size_t index) {
  return items.begin() + static_cast<std::ptrdiff_t>(index);
}

}  // namespace

void Node::insert(std::size_t index, IndexEntry entry, std::uint32_t child) {
  keys.insert(index * shape.length, entry.key);
  records.insert(at(records, index), entry.record);
  if (!is_leaf) children.insert(at(children, index), child);
}

void Node::erase(std::size_t index) {
  keys.erase(index * shape.length, shape.length);
  records.erase(at(records, index));
  if (!is_leaf) children.erase(at(children, index));
}

Node Node::slice(std::size_t begin, std::size_t end) const {
  Node part{.shape = shape, .is_leaf = is_leaf};
  part.keys = keys.substr(begin * shape.length, (end - begin) * shape.length);
  part.records.assign(at(records, begin), at(records, end));
  if (!is_leaf) part.children.assign(at(children, begin), at(children, end));
  return part;
}

bool PageRoom::take(IndexEntry entry) {
  ++count_;
  if (!is_leaf_) return kInteriorEntries + count_ * interior_entry_size(shape_) <= kPageSize;
  const std::string_view key = without_trailing(entry.key, shape_.fill);
  key_bytes_ += key.size() - shared_length(key, previous_);
  previous_ = key;
  greatest_record_ = std::max(greatest_record_, entry.record);
  return Packing::choose(shape_, greatest_record_).slot(count_).offset + key_bytes_ <= kPageSize;
}

bool fits_page(const Node& node) {
  PageRoom room(node.shape, node.is_leaf);
  for (std::size_t i = 0; i < node.size(); ++i) {
    if (!room.take(node.entry(i))) return false;
  }
  return true;
}

std::string encode_node(const Node& node) {
  std::string page(kPageSize, '\0');
  kAttributes.put(page, (node.is_root ? kRootAttribute : 0) | (node.is_leaf ? kLeafAttribute : 0));
  kKeyCount.put(page, node.size());
  kLeftSibling.put(page, node.left);
  kRightSibling.put(page, node.right);
  if (node.is_leaf) {
    encode_leaf(node, page);
  } else {
    encode_interior(node, page);
  }
  return page;
}

std::optional<Node> decode_node(std::string_view page, KeyShape shape) {
  Node node{.shape = shape,
            .is_leaf = (kAttributes.get(page) & kLeafAttribute) != 0,
            .is_root = (kAttributes.get(page) & kRootAttribute) != 0,
            .left = kLeftSibling.get(page),
            .right = kRightSibling.get(page)};
  const std::size_t count = kKeyCount.get(page);
  const bool decoded = node.is_leaf ? decode_leaf(page, count, node) : decode_interior(page, count, node);
  if (!decoded || !is_ascending(node)) return std::nullopt;
  return node;
}

}  // namespace voltarix
