#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tables/commands.h"
#include "tables/current_record.h"
#include "tables/navigator.h"
#include "tables/order_list.h"
#include "tables/table_file.h"

namespace voltarix {

/// An open table with its orders, its position and its locks. It decides who may write, and in what sequence
/// the files are written.
class WorkArea {
 public:
  WorkArea(const std::string& file, OpenMode mode, std::string alias, int number);

  TableFile& table() { return table_; }
  CurrentRecord& current() { return current_; }

  /// To ask about. Changing them goes through the calls below.
  OrderList& orders() { return orders_; }

  /// Writes out the changes to the current record, as every move must.
  Navigator& navigator();

  /// Throws when called from a key or a condition of this work area, which may only look.
  void require_idle() const;

  void put(std::size_t field, const Value& value);
  void set_deleted(bool deleted);
  void append();
  void zap();

  /// Changes that cannot be written are given up, so that the work area can still move and close.
  void write_changes();
  void commit();

  bool lock_record();
  bool lock_file();
  void unlock();

  void set_password(std::string password);

  /// Roughly what the open table and its bags keep in memory: above all what grows with the table's fields,
  /// its records and the pages read of its bags.
  std::size_t memory_held() const;

  void add_bag(const std::string& name);
  void close_bags();
  void create_order(const std::string& bag, const OrderOptions& options);

 private:
  void require_writable() const;
  Record& edit();
  bool holds_whole_file() const { return !table_.mode().shared || file_lock_; }
  RangeLock lock_for_append();

  TableFile table_;
  CurrentRecord current_;
  OrderList orders_;
  Navigator navigator_;
  RangeLock file_lock_;
  RangeLock record_lock_;
  std::uint32_t locked_record_ = 0;
  bool unflushed_ = false;
};

}  // namespace voltarix
