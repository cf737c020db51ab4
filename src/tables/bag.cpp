#include "tables/bag.h"

#include <algorithm>

#include "tables/cdx_tags.h"

namespace voltarix {

Bag::Bag(const std::string& path, OpenMode mode, CurrentRecord& current)
    : pages_(storage().open(path, mode), mode.shared),
      current_(current),
      may_be_empty_(mode.creation != Creation::kNever) {}

std::size_t Bag::memory_held() const {
  std::size_t bytes = sizeof(Bag) + pages_.memory_held();
  for (const std::unique_ptr<Order>& order : orders_) bytes += sizeof(Order) + order->rows().memory_held();
  return bytes;
}

Order* Bag::find(std::string_view name) const {
  const std::string wanted = tag_name(name);
  const auto order =
      std::ranges::find_if(orders_, [&](const auto& other) { return other->tag().name == wanted; });
  return order == orders_.end() ? nullptr : order->get();
}

Bag::Lock Bag::lock(LockMode mode) {
  const bool stale = pages_.lock(mode);
  Lock guard(&pages_);
  try {
    if (stale) load_tags();
  } catch (...) {
    pages_.forget();
    throw;
  }
  return guard;
}

void Bag::load_tags() {
  if (pages_.empty() && may_be_empty_ && orders_.empty()) return;
  const std::vector<Tag> tags = read_tags(pages_);
  for (const Tag& tag : tags) {
    Order& order = order_for(tag);
    if (order.tag() != tag) order.redefine(tag, std::nullopt);
  }
  // A tag that has vanished has left its pages to others.
  if (orders_.size() != tags.size()) pages_.report_corruption();
}

Order& Bag::order_for(const Tag& tag) {
  const auto known =
      std::ranges::find_if(orders_, [&](const auto& order) { return order->tag().name == tag.name; });
  if (known != orders_.end()) return **known;
  return *orders_.emplace_back(std::make_unique<Order>(*this, tag, current_));
}

Order& Bag::adopt(const Tag& tag, KeyRule rule) {
  Order& order = order_for(tag);
  order.redefine(tag, std::move(rule));
  return order;
}

void Bag::drop_all_keys() {
  pages_.start_over();
  write_directory(pages_);
  for (const auto& order : orders_) {
    Tag tag = order->tag();
    tag.header = kNoPage;
    tag.header = write_tag(pages_, tag, order->rule().shape().fill, {});
    order->redefine(tag, order->rule());
  }
}

}  // namespace voltarix
