#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "tables/cdx_tags.h"
#include "tables/cdx_tree.h"
#include "tables/key_rule.h"
#include "tables/orders.h"
#include "tables/row_list.h"

namespace voltarix {

class Bag;

/// A tag as one work area uses it.
class Order {
 public:
  Order(Bag& bag, Tag tag, CurrentRecord& current) : bag_(bag), current_(current), tag_(std::move(tag)) {}

  Bag& bag() const { return bag_; }
  const Tag& tag() const { return tag_; }

  /// The tag has been built again, here with `rule`, or by another process.
  void redefine(Tag tag, std::optional<KeyRule> rule);

  /// Compiled when first needed.
  const KeyRule& rule();
  CdxTree tree();

  const Value& scope(Scope end) const { return scope_[static_cast<std::size_t>(end)]; }
  void set_scope(Scope end, Value value);

  /// The scope as prefixes of keys. An open end is empty.
  struct Range {
    std::string top;
    std::string bottom;
  };
  const Range& range();

  RowList& rows() { return rows_; }
  const RowList& rows() const { return rows_; }

  /// The key under which the record belongs here; nothing when the condition keeps it out.
  std::optional<std::string> key_if_admitted(const Record& record);

  /// Under the bag's exclusive lock. A record need not be where its old key says: a unique order, or one
  /// built over part of the table, may never have had it.
  void move_record(std::uint32_t record, const std::optional<std::string>& from,
                   const std::optional<std::string>& to);

 private:
  Bag& bag_;
  CurrentRecord& current_;
  Tag tag_;
  std::optional<KeyRule> rule_;
  std::array<Value, 2> scope_;
  std::optional<Range> range_;
  RowList rows_;
};

}  // namespace voltarix
