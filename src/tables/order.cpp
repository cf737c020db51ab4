/*
 * Ties a tag to its compiled key rule, its scope and its cached row list for one work area. The
 * rule and the key range are made on first use and dropped when what they derive from changes.
 */
#include "tables/order.h"

#include "tables/bag.h"
#include "tables/table_error.h"

namespace voltarix {
namespace {

constexpr std::size_t kIntegerKeyLength = 4;

}  // namespace

void Order::redefine(Tag tag, std::optional<KeyRule> rule) {
  tag_ = std::move(tag);
  rule_.reset();
  if (rule) rule_.emplace(std::move(*rule));
  // The range was encoded and cut by the old rule and key length. The scope values stay, and
  // range() encodes them anew.
  range_.reset();
}

const KeyRule& Order::rule() {
  if (!rule_) {
    KeyRule rule(tag_, nullptr, current_);
    if (rule.shape().length != tag_.key_length) {
      // Other programs keep integers in keys of 4 bytes; this engine builds every number key in 8.
      if (rule.has_number_keys() && tag_.key_length == kIntegerKeyLength) {
        throw TableError(Fault::kUnsupported, bag_.pages().path());
      }
      bag_.pages().report_corruption();
    }
    rule_.emplace(std::move(rule));
  }
  return *rule_;
}

CdxTree Order::tree() { return {bag_.pages(), tag_.header, rule().shape()}; }

void Order::set_scope(Scope end, Value value) {
  if (value == scope(end)) return;
  scope_[static_cast<std::size_t>(end)] = std::move(value);
  range_.reset();
  // The basis of a row list does not include the scope, so a list made for the old one has to go
  // here.
  rows_ = {};
}

const Order::Range& Order::range() {
  const auto prefix = [this](Scope end) {
    // A value that cannot be encoded gives an empty prefix, the same as an open end.
    return rule().encode(scope(end)).value_or("").substr(0, tag_.key_length);
  };
  if (!range_) range_ = {prefix(Scope::kTop), prefix(Scope::kBottom)};
  return *range_;
}

std::optional<std::string> Order::key_if_admitted(const Record& record) {
  if (!rule().admits(record)) return std::nullopt;
  return rule().key_of(record);
}

void Order::move_record(std::uint32_t record, const std::optional<std::string>& from,
                        const std::optional<std::string>& to) {
  CdxTree keys = tree();
  if (from) keys.erase({*from, record});
  if (!to) return;
  if (tag_.unique) {
    // In a unique order the record already holding the key keeps it: if record 3 has "A", record 8
    // is not added under "A".
    const Cursor holder = keys.find(Bound::before(*to), Direction::kForward);
    if (holder && holder.entry().key == *to) return;
  }
  keys.insert({*to, record});
}

}  // namespace voltarix
