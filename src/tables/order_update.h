#pragma once

#include <functional>
#include <vector>

#include "tables/order_list.h"

namespace voltarix {

/// One change to a table together with what it means for the open orders. From its first change until it is
/// destroyed it holds every bag, and what it has not committed by then is dropped.
class OrderUpdate {
 public:
  explicit OrderUpdate(OrderList& orders) : orders_(orders) {}

  /// Bags are locked before the table's header, never after.
  void lock_bags();

  /// `before` is null for a record that is being appended.
  void change_record(const Record* before, const Record& after);

  /// Leaves every order without keys. Only for exclusive use.
  void drop_all_keys();

  /// Runs `write_table`, which must not lengthen a file, while the bags that change are marked as unfinished:
  /// however this ends, a bag agrees with the table or carries the mark.
  void commit(const std::function<void()>& write_table);

 private:
  OrderList& orders_;
  std::vector<Bag::Lock> locks_;
};

}  // namespace voltarix
