#include "tables/order_update.h"

#include <algorithm>
#include <utility>

#include "runtime/file_names.h"
#include "runtime/text.h"

namespace voltarix {

void OrderUpdate::lock_bags() {
  if (!locks_.empty()) return;
  std::vector<Bag*> bags;
  bags.reserve(orders_.bags().size());
  for (const auto& bag : orders_.bags()) bags.push_back(bag.get());
  // All processes lock in one sequence, so none waits for another that waits for it. The name leads, because
  // two machines may reach one folder by different paths.
  std::ranges::sort(bags, {}, [](const Bag* bag) {
    return std::pair(UPPER(file_name_part(bag->path())), UPPER(bag->path()));
  });
  for (Bag* bag : bags) locks_.push_back(bag->lock(LockMode::kExclusive));
}

std::uint64_t OrderUpdate::definitions() const {
  std::uint64_t sum = 0;
  for (const auto& bag : orders_.bags()) sum += bag->definitions();
  return sum;
}

std::vector<OrderUpdate::KeyMove> OrderUpdate::key_moves(const Record* before, const Record& after) const {
  std::vector<KeyMove> moves;
  for (Order* order : orders_.all()) {
    KeyMove move{order, before != nullptr ? order->key_if_admitted(*before) : std::nullopt,
                 order->key_if_admitted(after)};
    if (move.from != move.to) moves.push_back(std::move(move));
  }
  return moves;
}

void OrderUpdate::change_record(const Record* before, const Record& after) {
  // Keys are worked out before locking: a faulty one ends in a message, and others must not wait for that.
  const std::uint64_t known = definitions();
  std::vector<KeyMove> moves = key_moves(before, after);
  lock_bags();
  if (definitions() != known) moves = key_moves(before, after);
  for (const KeyMove& move : moves) move.order->move_record(after.number, move.from, move.to);
}

void OrderUpdate::drop_all_keys() {
  lock_bags();
  for (const auto& bag : orders_.bags()) bag->drop_all_keys();
}

void OrderUpdate::commit(const std::function<void()>& write_table) {
  for (const Bag::Lock& pages : locks_) pages->write_new_pages();
  for (const Bag::Lock& pages : locks_) pages->mark_unfinished();
  write_table();
  for (const Bag::Lock& pages : locks_) pages->finish();
}

}  // namespace voltarix
