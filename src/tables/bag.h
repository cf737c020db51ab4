#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tables/cdx_pages.h"
#include "tables/order.h"

namespace voltarix {

/// A CDX file open in a work area. Its orders follow the file when another process adds or rebuilds a tag,
/// and each lives as long as the bag.
class Bag {
 public:
  Bag(const std::string& path, OpenMode mode, CurrentRecord& current);

  const std::string& path() const { return pages_.path(); }
  CdxPages& pages() { return pages_; }
  const std::vector<std::unique_ptr<Order>>& orders() const { return orders_; }
  Order* find(std::string_view name) const;

  struct Unlock {
    void operator()(CdxPages* pages) const { pages->unlock(); }
  };
  using Lock = std::unique_ptr<CdxPages, Unlock>;

  /// Waits for the file and catches up with it.
  [[nodiscard]] Lock lock(LockMode mode);

  /// Runs `look` on one consistent state of the file. While the cache is current and has the pages, that
  /// costs one small read and no lock; else `look` starts again under the lock, so it must change nothing
  /// till its end.
  template <typename Look>
  std::invoke_result_t<Look> read(Look look) {
    if (pages_.is_locked()) return look();
    if (pages_.is_current()) {
      try {
        return look();
      } catch (const PageNotCached&) {
        // On to the lock.
      }
    }
    const Lock guard = lock(LockMode::kShared);
    return look();
  }

  /// Takes in a tag that this work area has just written.
  Order& adopt(const Tag& tag, KeyRule rule);

  /// Under the exclusive lock, lays the file out anew with the same tags and no keys.
  void drop_all_keys();

  /// Its pages and rows, for the most part.
  std::size_t memory_held() const;

 private:
  void load_tags();
  Order& order_for(const Tag& tag);

  CdxPages pages_;
  CurrentRecord& current_;
  bool may_be_empty_;
  std::vector<std::unique_ptr<Order>> orders_;
};

}  // namespace voltarix
