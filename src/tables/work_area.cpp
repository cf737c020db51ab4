/*
 * Carries out the changes to an open table, its orders and its locks. Edits gather in the current
 * record until write_changes() packs them and commits keys and record through one OrderUpdate.
 * Moves, appends, commits, unlocking and the calls that change bags or the password all write
 * pending edits first, whereas zap() drops them. On a shared table an edit needs the file lock or
 * the lock of that very record. What has been written stays marked in unflushed_ until commit()
 * has flushed table and bags.
 */
#include "tables/work_area.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "tables/order_update.h"
#include "tables/table_error.h"

namespace voltarix {
namespace {

// Others hold the header lock only for an instant, so an append gives them a moment before it fails.
constexpr int kAppendAttempts = 50;
// With 50 attempts, an append waits at least 200 ms in all before it fails.
constexpr std::chrono::milliseconds kAppendPause{4};

}  // namespace

// Members are built in the order in which the class declares them, and each is handed earlier
// ones, so that order must stay.
WorkArea::WorkArea(const std::string& file, OpenMode mode, std::string alias, int number)
    : table_(file, mode),
      current_(table_, std::move(alias), number),
      orders_(current_),
      navigator_(current_, orders_) {
  navigator_.go_top();
}

std::size_t WorkArea::memory_held() const {
  std::size_t bytes =
      sizeof(WorkArea) + table_.memory_held() + current_.memory_held() + navigator_.memory_held();
  for (const std::unique_ptr<Bag>& bag : orders_.bags()) bytes += bag->memory_held();
  return bytes;
}

Navigator& WorkArea::navigator() {
  write_changes();
  return navigator_;
}

void WorkArea::require_idle() const {
  if (current_.is_showing()) throw TableError(Fault::kBusy, table_.path());
}

void WorkArea::require_writable() const {
  require_idle();
  if (table_.mode().read_only) throw TableError(Fault::kReadOnly, table_.path());
}

Record& WorkArea::edit() {
  require_writable();
  // An exclusive table, or one under the file lock, needs no record lock.
  if (!holds_whole_file() && current_.position().record != locked_record_) {
    throw TableError(Fault::kUnlocked, table_.path());
  }
  return current_.edit();
}

void WorkArea::put(std::size_t field, const Value& value) { table_.put(edit(), field, value); }

// The mark is the first byte of the record, so it takes the same way through edit() and
// write_changes() as a field.
void WorkArea::set_deleted(bool deleted) { edit().bytes.front() = Record::flag(deleted, false); }

void WorkArea::write_changes() {
  require_idle();
  // Taken out before anything that can fail, so a write that throws leaves no change behind to be
  // tried again.
  const std::optional<CurrentRecord::Change> change = current_.take_change();
  if (!change) return;
  const Record& before = change->before;
  const Record& after = change->after;
  current_.forget();
  // Set before the write, so that commit() also flushes one that failed halfway.
  unflushed_ = true;
  table_.key().prepare_to_encrypt();

  // Memos first: nothing points to them until the record is written.
  const std::string packed = table_.pack(after);
  OrderUpdate update(orders_);
  update.change_record(&before, after);
  update.commit([&] { table_.overwrite(after.number, packed, before.deleted() != after.deleted()); });
}

RangeLock WorkArea::lock_for_append() {
  if (!table_.mode().shared) return {};
  for (int attempt = 0; attempt < kAppendAttempts; ++attempt) {
    if (RangeLock lock = table_.try_lock(dbf::kHeaderLock)) return lock;
    std::this_thread::sleep_for(kAppendPause);
  }
  throw TableError(Fault::kAppendLock, table_.path());
}

void WorkArea::append() {
  require_writable();
  write_changes();
  // This may wait for the header lock in adopt_password(), so it must come before
  // lock_for_append() takes that lock.
  table_.key().prepare_to_encrypt();

  OrderUpdate update(orders_);
  update.lock_bags();
  const RangeLock header_lock = lock_for_append();
  // Counted under the header lock, so no other append can take the number: after 10 records the
  // new one is 11.
  const Record record = table_.blank_record(table_.refresh_count() + 1);
  RangeLock record_lock;
  if (!holds_whole_file()) {
    // Taken before the header counts the record, so it is already locked when others first see it.
    record_lock = table_.try_lock(dbf::record_lock(record.number));
    if (!record_lock) throw TableError(Fault::kAppendLock, table_.path());
  }

  unflushed_ = true;
  update.change_record(nullptr, record);
  const Appendix appendix = table_.write_appendix(table_.pack(record));
  // Until count_in() runs, the new record lies past the end, and a failure before it leaves the
  // count as it was.
  update.commit([&] { table_.count_in(appendix); });

  // Set only after success, so a failed append leaves the earlier record lock in place. The number
  // comes first, since the next line gives record_lock away.
  locked_record_ = record_lock ? record.number : 0;
  record_lock_ = std::move(record_lock);
  navigator_.go_to(record.number);
}

void WorkArea::zap() {
  require_writable();
  if (table_.mode().shared) throw TableError(Fault::kNotExclusive, table_.path());
  // The result is dropped on purpose: pending edits belong to a record that is about to go.
  current_.take_change();
  unflushed_ = true;
  navigator_.go_to(0);
  OrderUpdate update(orders_);
  update.drop_all_keys();
  update.commit([&] { table_.clear(); });
}

void WorkArea::commit() {
  write_changes();
  // Tested after write_changes(), which may set it. It is cleared only once both flushes have
  // worked, so a failed commit is tried again by the next.
  if (!unflushed_) return;
  table_.flush();
  orders_.flush();
  unflushed_ = false;
}

bool WorkArea::lock_record() {
  const std::uint32_t record = current_.position().record;
  if (holds_whole_file() || record == locked_record_) return true;
  // Only one record is locked at a time. The earlier lock is gone even when the new one is then
  // refused.
  unlock();
  if (record == 0) return true;
  record_lock_ = table_.try_lock(dbf::record_lock(record));
  if (!record_lock_) return false;
  locked_record_ = record;
  // Others may have changed the record before the lock was had, so what was read earlier no longer
  // counts.
  current_.forget();
  return true;
}

bool WorkArea::lock_file() {
  if (holds_whole_file()) return true;
  // Two processes that each kept a record while waiting for the file would wait for ever.
  unlock();
  file_lock_ = table_.try_lock(dbf::kFileLock);
  if (!file_lock_) return false;
  current_.forget();
  return true;
}

void WorkArea::unlock() {
  // Comes before the locks are moved, so a call refused as busy keeps them.
  require_idle();
  // The locks end with this call, after the write and whether or not it works.
  const RangeLock file_lock = std::move(file_lock_);
  const RangeLock record_lock = std::move(record_lock_);
  locked_record_ = 0;
  write_changes();
}

void WorkArea::set_password(std::string password) {
  // Pending edits must be written under the old password, before the key changes.
  write_changes();
  table_.key().set_password(std::move(password));
  current_.forget();
}

void WorkArea::add_bag(const std::string& name) {
  write_changes();
  Bag* const known = orders_.find_bag(name);
  const Bag& bag = known != nullptr ? *known : orders_.open_bag(name);
  // A bag takes the focus only when no order has it and the bag has an order to give.
  if (orders_.focus() != nullptr || bag.orders().empty()) return;
  orders_.set_focus(bag.orders().front().get());
  if (known == nullptr) navigator_.go_top();
}

void WorkArea::close_bags() {
  // Goes through navigator(), so pending edits still update the keys of these orders, and the
  // navigator lets go of the orders before they are closed.
  navigator().forget_orders();
  orders_.close_bags();
}

void WorkArea::create_order(const std::string& bag, const OrderOptions& options) {
  write_changes();
  std::optional<std::vector<std::uint32_t>> records;
  if (options.conditions.lUseCurrent) {
    records = navigator_.rows().records();
    // Sorting brings duplicates together, which std::unique needs: 7, 3, 7 becomes 3, 7.
    std::ranges::sort(*records);
    records->erase(std::unique(records->begin(), records->end()), records->end());
  }
  Order& order = orders_.build(bag, options, std::move(records));
  unflushed_ = unflushed_ || !table_.mode().read_only;
  order.set_scope(Scope::kTop, {});
  order.set_scope(Scope::kBottom, {});
  orders_.set_focus(&order);
  navigator_.go_top();
}

}  // namespace voltarix
