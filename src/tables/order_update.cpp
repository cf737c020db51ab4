#include "tables/order_update.h"

#include <algorithm>
#include <optional>
#include <string>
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

void OrderUpdate::change_record(const Record* before, const Record& after) {
  lock_bags();  // First, for this also brings in the tags that others have added or rebuilt.
  for (Order* order : orders_.all()) {
    const std::optional<std::string> from =
        before != nullptr ? order->key_if_admitted(*before) : std::nullopt;
    const std::optional<std::string> to = order->key_if_admitted(after);
    if (from != to) order->move_record(after.number, from, to);
  }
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
