#include "tables/cdx_tree.h"

#include <algorithm>
#include <utility>

#include "tables/bytes.h"

namespace voltarix {
namespace {

constexpr Slot kRoot{0, 4};

// Far deeper than even a tree of the longest keys grows: a descent that gets here runs in a circle.
constexpr int kMaxDepth = 200;

/// The index of the first entry after the bound; the node's size when there is none.
std::size_t first_after(const Node& node, Bound bound) {
  std::size_t low = 0;
  std::size_t high = node.size();
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    if (bound.follows(node.entry(middle))) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

/// Keys that arrive in order leave full pages behind. Otherwise the node is halved, and the odd entry goes
/// away from the change, lest a run of inserts split the same nodes every time.
std::size_t split_point(const Node& node, std::size_t changed) {
  const bool grew_at_end = changed + (node.is_leaf ? 1 : 2) >= node.size();
  if (node.right == kNoPage && grew_at_end) return node.size() - 1;
  return changed < node.size() / 2 ? node.size() / 2 : (node.size() + 1) / 2;
}

void split_to_fit(Node node, std::size_t changed, std::vector<Node>& parts) {
  if (fits_page(node)) {
    parts.push_back(std::move(node));
    return;
  }
  const std::size_t point = split_point(node, changed);
  split_to_fit(node.slice(0, point), 0, parts);
  split_to_fit(node.slice(point, node.size()), 0, parts);
}

}  // namespace

template <typename Visit>
CdxTree::Step CdxTree::descend(Bound bound, Visit on_the_way) {
  std::uint32_t offset = kRoot.get(pages_.page(header_));
  for (int depth = 0; depth < kMaxDepth; ++depth) {
    Step step{offset, pages_.node(offset, shape_), 0};
    step.index = first_after(*step.node, bound);
    if (step.node->is_leaf) return step;
    step.index = std::min(step.index, step.node->size() - 1);
    offset = step.node->children[step.index];
    on_the_way(std::move(step));
  }
  pages_.report_corruption();
}

std::vector<CdxTree::Step> CdxTree::path_to(IndexEntry entry) {
  std::vector<Step> path;
  Step leaf = descend(Bound::before(entry), [&](Step step) { path.push_back(std::move(step)); });
  path.push_back(std::move(leaf));
  return path;
}

Cursor CdxTree::find(Bound bound, Direction direction) {
  const Step step = descend(bound, [](const Step&) {});
  const bool forward = direction == Direction::kForward;
  if (forward && step.index < step.node->size()) return {step.node, step.index};
  if (!forward && step.index > 0) return {step.node, step.index - 1};
  Cursor cursor = enter_sibling(*step.node, direction);
  if (cursor && bound.follows(cursor.entry()) == forward) pages_.report_corruption();
  return cursor;
}

void CdxTree::step(Cursor& cursor, Direction direction) {
  if (direction == Direction::kForward && cursor.index + 1 < cursor.leaf->size()) {
    ++cursor.index;
  } else if (direction == Direction::kBackward && cursor.index > 0) {
    --cursor.index;
  } else {
    cursor = enter_sibling(*cursor.leaf, direction);
  }
}

Cursor CdxTree::enter_sibling(const Node& leaf, Direction direction) {
  const bool forward = direction == Direction::kForward;
  const std::uint32_t offset = forward ? leaf.right : leaf.left;
  if (offset == kNoPage) return {};
  const NodePtr sibling = pages_.node(offset, shape_);
  const Node& left = forward ? leaf : *sibling;
  const Node& right = forward ? *sibling : leaf;
  if (!sibling->is_leaf || left.empty() || right.empty() || left.last() >= right.entry(0)) {
    pages_.report_corruption();
  }
  return {sibling, forward ? 0 : sibling->size() - 1};
}

void CdxTree::insert(IndexEntry entry) {
  const std::vector<Step> path = path_to(entry);
  Node leaf = *path.back().node;
  const std::size_t index = path.back().index;
  if (index < leaf.size() && leaf.entry(index) == entry) return;
  leaf.insert(index, entry);
  rewrite(path, std::move(leaf));
}

void CdxTree::erase(IndexEntry entry) {
  const std::vector<Step> path = path_to(entry);
  Node leaf = *path.back().node;
  const std::size_t index = path.back().index;
  if (index == leaf.size() || leaf.entry(index) != entry) return;
  leaf.erase(index);
  rewrite(path, std::move(leaf));
}

/// Puts `node` in the place of the path's last node and carries what follows from that towards the root.
void CdxTree::rewrite(std::vector<Step> path, Node node) {
  while (path.size() > 1 || !fits_page(node)) {
    Node summary = store(path.back(), node);
    path.pop_back();
    if (path.empty()) {
      path.push_back({pages_.allocate(), nullptr, 0});
      set_root(path.back().offset);
      node = std::move(summary);
      continue;
    }
    const Step& parent = path.back();
    if (summary.size() == 1 && summary.last() == parent.node->entry(parent.index)) return;
    node = *parent.node;
    node.erase(parent.index);
    for (std::size_t i = 0; i < summary.size(); ++i) {
      node.insert(parent.index + i, summary.entry(i), summary.children[i]);
    }
  }
  if (node.empty()) node = Node{.shape = shape_};
  node.is_root = true;
  pages_.put_node(path.back().offset, std::move(node));
}

/// Writes `node` on as many pages as it needs, none if it is empty. Returns their entries for the parent.
Node CdxTree::store(const Step& step, const Node& node) {
  Node summary{.shape = shape_, .is_leaf = false};
  if (node.empty()) {
    link(node.left, &Node::right, node.right);
    link(node.right, &Node::left, node.left);
    pages_.release(step.offset);
    return summary;
  }
  std::vector<Node> parts;
  split_to_fit(node, step.index, parts);
  for (const Node& part : parts) {
    summary.insert(summary.size(), part.last(), summary.empty() ? step.offset : pages_.allocate());
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    parts[i].is_root = false;
    parts[i].left = i == 0 ? node.left : summary.children[i - 1];
    parts[i].right = i + 1 == parts.size() ? node.right : summary.children[i + 1];
    pages_.put_node(summary.children[i], std::move(parts[i]));
  }
  if (parts.size() > 1) link(node.right, &Node::left, summary.children.back());
  return summary;
}

void CdxTree::link(std::uint32_t offset, std::uint32_t Node::*side, std::uint32_t sibling) {
  if (offset == kNoPage) return;
  Node node = *pages_.node(offset, shape_);
  node.*side = sibling;
  pages_.put_node(offset, std::move(node));
}

void CdxTree::fill(std::span<const IndexEntry> entries) {
  Node level = fill_level(entries, {});
  while (level.size() > 1) {
    std::vector<IndexEntry> greatest;
    greatest.reserve(level.size());
    for (std::size_t i = 0; i < level.size(); ++i) greatest.push_back(level.entry(i));
    level = fill_level(greatest, level.children);
  }
}

/// Writes one level, the leaves if there are no children, and returns the entries of the level above.
/// A level of one page is the root, and has nothing above it.
Node CdxTree::fill_level(std::span<const IndexEntry> entries, std::span<const std::uint32_t> children) {
  Node above{.shape = shape_, .is_leaf = false};
  std::size_t next = 0;
  do {
    const std::uint32_t offset = pages_.allocate_at_end();
    Node node{.shape = shape_, .is_leaf = children.empty()};
    if (next > 0) node.left = offset - kPageSize;
    for (PageRoom room(shape_, node.is_leaf); next < entries.size() && room.take(entries[next]); ++next) {
      node.insert(node.size(), entries[next], node.is_leaf ? kNoPage : children[next]);
    }
    if (next < entries.size()) node.right = offset + kPageSize;
    node.is_root = node.size() == entries.size();
    if (node.is_root) {
      set_root(offset);
    } else {
      above.insert(above.size(), node.last(), offset);
    }
    pages_.put_page(offset, encode_node(node));
  } while (next < entries.size());
  return above;
}

void CdxTree::set_root(std::uint32_t offset) {
  std::string header(pages_.page(header_));
  kRoot.put(header, offset);
  pages_.put_page(header_, std::move(header));
}

}  // namespace voltarix
