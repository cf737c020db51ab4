/*
 * Keeps the bags of a work area, finds orders in them by number, name or path, and builds new
 * orders. A build checks the tag's design, collects the keys of the admitted records under the
 * bag's exclusive lock, sorts them and writes the tag, after which the bag adopts it. A bag opened
 * for a build joins the list once the build has succeeded. Orders belong to their bags, so
 * pointers to them end with close_bags().
 */
#include "tables/order_list.h"

#include <algorithm>
#include <numeric>

#include "runtime/file_names.h"
#include "runtime/text.h"
#include "tables/key_sorter.h"
#include "tables/table_error.h"

namespace voltarix {
namespace {

std::string bag_path_of(const std::string& name) {
  return storage().full_path(with_default_extension(name, ".CDX"));
}

Tag design_tag(const std::string& bag_name, const OrderOptions& options) {
  Tag tag{.name = tag_name(is_blank(options.cTag) ? CFILENOEXT(bag_name) : options.cTag),
          .key_text = options.cKey,
          .for_text = is_blank(options.conditions.cFor) ? "" : options.conditions.cFor,
          .unique = options.lUnique};
  const std::string texts = tag.key_text + tag.for_text;
  // The key and condition texts share one length limit, and a zero byte in the name or either text
  // is refused. build() calls this before it opens a bag, so a bad design leaves no file behind.
  if (tag.name.empty() || is_blank(tag.key_text) || texts.size() > kMaxTagTextLength ||
      (tag.name + texts).find('\0') != std::string::npos) {
    throw TableError(Fault::kBadOrder, tag.name);
  }
  return tag;
}

/// One order on its way into a bag.
class Build {
 public:
  // rule_ is built from tag_, so tag_ must stay declared before it. The key length is known once
  // the rule has its shape.
  Build(Tag tag, const OrderOptions& options, CurrentRecord& current)
      : tag_(std::move(tag)),
        rule_(tag_, options.bKey, current),
        bFor_(options.conditions.bFor),
        current_(current) {
    tag_.key_length = rule_.shape().length;
  }

  /// The bag stays locked from the first record read to the last page written, so that whoever has it open
  /// changes a record either before the build or, knowing the new tag, after it.
  Order& run(Bag& bag, std::optional<std::vector<std::uint32_t>> records) {
    const Bag::Lock guard = bag.lock(LockMode::kExclusive);
    if (!records) {
      // The count is taken under the lock. With 3 records the list is 1, 2, 3.
      records.emplace(current_.table().refresh_count());
      std::iota(records->begin(), records->end(), 1U);
    }
    KeySorter keys(tag_.key_length);
    current_.table().read_each(*records, [&](const Record& record) {
      if (admits(record)) keys.add(rule_.key_of(record), record.number);
    });

    CdxPages& pages = bag.pages();
    if (pages.empty()) write_directory(pages);
    // An order of the same name hands its header on to write_tag(), so that the new one takes its
    // place.
    if (const Order* replaced = bag.find(tag_.name)) tag_.header = replaced->tag().header;
    tag_.header = write_tag(pages, tag_, rule_.shape().fill, keys.sorted(tag_.unique));
    pages.write_new_pages();
    pages.mark_unfinished();
    pages.finish();
    return bag.adopt(tag_, rule_);
  }

 private:
  bool admits(const Record& record) const {
    // A bFor block replaces the stored condition for this build. `shown` has to live until the
    // block has answered.
    if (!bFor_) return rule_.admits(record);
    const auto shown = current_.show(record);
    return bFor_();
  }

  Tag tag_;
  KeyRule rule_;
  std::function<bool()> bFor_;
  CurrentRecord& current_;
};

}  // namespace

std::vector<Order*> OrderList::all() const {
  std::vector<Order*> orders;
  for (const auto& bag : bags_) {
    for (const auto& order : bag->orders()) orders.push_back(order.get());
  }
  return orders;
}

Order* OrderList::find(int number) const {
  const std::vector<Order*> orders = all();
  // 0 and numbers past the last order give null, which set_focus() takes as the natural order.
  return number >= 1 && number <= std::ssize(orders) ? orders[static_cast<std::size_t>(number - 1)] : nullptr;
}

Order* OrderList::find(std::string_view name) const {
  for (const auto& bag : bags_) {
    if (Order* order = bag->find(name)) return order;
  }
  return nullptr;
}

int OrderList::number_of(const Order* order) const {
  const std::vector<Order*> orders = all();
  return order == nullptr ? 0 : static_cast<int>(std::ranges::find(orders, order) - orders.begin()) + 1;
}

Bag* OrderList::find_bag(const std::string& name) const {
  // Paths are compared in upper case, so "data.cdx" finds a bag opened as "DATA.CDX" in the same
  // folder.
  const std::string path = UPPER(bag_path_of(name));
  const auto bag =
      std::ranges::find_if(bags_, [&](const auto& other) { return UPPER(other->path()) == path; });
  return bag == bags_.end() ? nullptr : bag->get();
}

Bag& OrderList::open_bag(const std::string& name) {
  auto bag = std::make_unique<Bag>(bag_path_of(name), current_.table().mode(), current_);
  bag->read([] {});
  // A bag that does not suit the table is refused now, not at the first write.
  for (const auto& order : bag->orders()) order->rule();
  // The bag is added last: if a rule above throws, the list is unchanged and the bag is destroyed.
  return *bags_.emplace_back(std::move(bag));
}

void OrderList::close_bags() {
  // The focus points into a bag, so it is cleared before the bags are destroyed.
  focus_ = nullptr;
  bags_.clear();
}

Order& OrderList::build(const std::string& bag_name, const OrderOptions& options,
                        std::optional<std::vector<std::uint32_t>> records) {
  Build build(design_tag(bag_name, options), options, current_);
  if (Bag* open = find_bag(bag_name)) return build.run(*open, std::move(records));

  const std::string path = bag_path_of(bag_name);
  const OpenMode mode{.shared = current_.table().mode().shared, .creation = Creation::kIfMissing};
  auto bag = std::make_unique<Bag>(path, mode, current_);
  // Noted before the build writes anything, to tell a bag that was empty from one that holds other
  // orders and must survive a failure.
  const bool is_new = bag->read([&] { return bag->pages().empty(); });
  try {
    Order& order = build.run(*bag, std::move(records));
    bags_.push_back(std::move(bag));
    return order;
  } catch (...) {
    // The bag goes first, so that its file is no longer held open when it is erased.
    bag.reset();
    if (is_new) storage().erase(path);
    throw;
  }
}

void OrderList::flush() {
  for (const auto& bag : bags_) bag->pages().flush();
}

}  // namespace voltarix
