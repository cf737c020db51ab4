#pragma once

#include <cstdint>

#include "tables/cdx_tree.h"
#include "tables/current_record.h"
#include "tables/order_list.h"
#include "tables/row_list.h"

namespace voltarix {

/// The index entry that a move ended on, from which the next move goes on without a search.
struct Bookmark {
  const Order* order = nullptr;
  std::uint64_t generation = 0;
  Cursor cursor{};
};

/// Moves a work area through the rows of its current order. The current record must have no unwritten
/// changes.
class Navigator {
 public:
  Navigator(CurrentRecord& current, OrderList& orders) : current_(current), orders_(orders) {}

  void go_top() { go_to_end(Direction::kForward); }
  void go_bottom() { go_to_end(Direction::kBackward); }
  void go_to(std::int64_t record);
  void skip(int rows);
  bool seek(const Value& key, bool soft);

  /// The rows as they are now.
  RowList& rows();

  std::size_t memory_held() const { return natural_rows_.memory_held(); }

  /// To be called before an order goes away.
  void forget_orders() { bookmark_ = {}; }

 private:
  template <typename Use>
  auto with_walk(Use use);
  template <typename Walk>
  void pass_hidden(Walk& walk, Direction direction);
  template <typename Walk>
  void arrive(const Walk& walk, Position position);
  void go_to_end(Direction start);

  CurrentRecord& current_;
  OrderList& orders_;
  Bookmark bookmark_;
  RowList natural_rows_;
};

}  // namespace voltarix
