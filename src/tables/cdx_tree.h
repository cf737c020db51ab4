#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "tables/cdx_node.h"
#include "tables/cdx_pages.h"

namespace voltarix {

/// A place between entries. A short key is a prefix: the place is before or after all that begin with it.
struct Bound {
  std::string_view key;
  std::uint32_t record = 0;

  static Bound before(std::string_view prefix) { return {prefix, 0}; }
  static Bound after(std::string_view prefix) { return {prefix, std::numeric_limits<std::uint32_t>::max()}; }
  static Bound before(IndexEntry entry) { return {entry.key, entry.record}; }
  static Bound after(IndexEntry entry) { return {entry.key, entry.record + 1}; }

  bool follows(IndexEntry entry) const {
    return IndexEntry{entry.key.substr(0, key.size()), entry.record} < IndexEntry{key, record};
  }
};

/// An entry of a leaf, or none. It keeps its leaf alive, so it can still be read after the tree has changed.
struct Cursor {
  NodePtr leaf;
  std::size_t index = 0;

  explicit operator bool() const { return leaf != nullptr; }
  IndexEntry entry() const { return leaf->entry(index); }
};

enum class Direction { kForward, kBackward };

/// The B+tree of one tag. However damaged its pages are, a walk either moves on in key order or reports
/// corruption, so it always ends.
class CdxTree {
 public:
  CdxTree(CdxPages& pages, std::uint32_t header, KeyShape shape)
      : pages_(pages), header_(header), shape_(shape) {}

  /// The nearest entry on that side of the bound.
  Cursor find(Bound bound, Direction direction);
  void step(Cursor& cursor, Direction direction);

  /// Does nothing when the entry is there already.
  void insert(IndexEntry entry);

  /// Does nothing when the entry is not there.
  void erase(IndexEntry entry);

  /// Makes the tree hold these sorted entries, on full pages that follow each other at the end of the file.
  void fill(std::span<const IndexEntry> entries);

 private:
  struct Step {
    std::uint32_t offset;
    NodePtr node;
    std::size_t index;
  };

  template <typename Visit>
  Step descend(Bound bound, Visit on_the_way);
  std::vector<Step> path_to(IndexEntry entry);
  Cursor enter_sibling(const Node& leaf, Direction direction);
  void rewrite(std::vector<Step> path, Node node);
  Node store(const Step& step, const Node& node);
  void link(std::uint32_t offset, std::uint32_t Node::*side, std::uint32_t sibling);
  Node fill_level(std::span<const IndexEntry> entries, std::span<const std::uint32_t> children);
  void set_root(std::uint32_t offset);

  CdxPages& pages_;
  std::uint32_t header_;
  KeyShape shape_;
};

}  // namespace voltarix
