#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voltarix {

inline constexpr std::uint32_t kPageSize = 512;
inline constexpr std::uint32_t kNoPage = 0xFFFFFFFF;

/// With longer keys an interior node could not hold two children.
inline constexpr std::size_t kMaxKeyLength = 240;

struct KeyShape {
  std::size_t length = 0;
  char fill = ' ';  ///< The byte that leaves drop from the end of a key.

  bool operator==(const KeyShape&) const = default;
};

/// Keys compare as unsigned bytes, equal keys by record number.
struct IndexEntry {
  std::string_view key;
  std::uint32_t record = 0;

  auto operator<=>(const IndexEntry&) const = default;  // NOLINT(modernize-use-nullptr): a false alarm
};

/// A page of a tree, unpacked. An interior node has for each child the greatest entry below it.
struct Node {
  KeyShape shape;
  bool is_leaf = true;
  bool is_root = false;
  std::uint32_t left = kNoPage;
  std::uint32_t right = kNoPage;
  std::string keys{};  ///< End to end, each of the shape's length.
  std::vector<std::uint32_t> records{};
  std::vector<std::uint32_t> children{};

  std::size_t size() const { return records.size(); }
  bool empty() const { return records.empty(); }
  IndexEntry entry(std::size_t index) const {
    return {{keys.data() + index * shape.length, shape.length}, records[index]};
  }
  IndexEntry last() const { return entry(size() - 1); }

  /// `child` counts only in an interior node.
  void insert(std::size_t index, IndexEntry entry, std::uint32_t child = kNoPage);
  void erase(std::size_t index);

  /// A node without siblings that has the entries from `begin` up to `end`.
  Node slice(std::size_t begin, std::size_t end) const;
};

/// Tells how many entries go into one page.
class PageRoom {
 public:
  PageRoom(KeyShape shape, bool is_leaf) : shape_(shape), is_leaf_(is_leaf) {}

  /// Counts the next entry in, and answers whether the page still holds them all. Its key must stay valid
  /// until the next call.
  bool take(IndexEntry entry);

 private:
  KeyShape shape_;
  bool is_leaf_;
  std::size_t count_ = 0;
  std::size_t key_bytes_ = 0;
  std::uint32_t greatest_record_ = 0;
  std::string_view previous_;
};

bool fits_page(const Node& node);

/// The node must fit.
std::string encode_node(const Node& node);

/// Nothing when the page is no sound node of that shape, which includes entries out of order.
std::optional<Node> decode_node(std::string_view page, KeyShape shape);

}  // namespace voltarix
