#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/bag.h"
#include "tables/current_record.h"
#include "tables/orders.h"

namespace voltarix {

/// The bags of a work area, and which of their orders is current.
class OrderList {
 public:
  explicit OrderList(CurrentRecord& current) : current_(current) {}

  /// Null for the natural order.
  Order* focus() const { return focus_; }
  void set_focus(Order* order) { focus_ = order; }

  /// The first has the number 1.
  std::vector<Order*> all() const;

  /// Null when there is no such order.
  Order* find(int number) const;
  Order* find(std::string_view name) const;

  /// 0 for null.
  int number_of(const Order* order) const;

  const std::vector<std::unique_ptr<Bag>>& bags() const { return bags_; }

  /// Null when the bag is not open here.
  Bag* find_bag(const std::string& name) const;
  Bag& open_bag(const std::string& name);
  void close_bags();

  /// Builds an order over these records, or over all.
  Order& build(const std::string& bag_name, const OrderOptions& options,
               std::optional<std::vector<std::uint32_t>> records);

  void flush();

 private:
  CurrentRecord& current_;
  std::vector<std::unique_ptr<Bag>> bags_;
  Order* focus_ = nullptr;
};

}  // namespace voltarix
