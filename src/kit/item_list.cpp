#include "kit/item_list.h"

#include <algorithm>

#include "runtime/text.h"

namespace voltarix {
namespace {

int first_position(const ItemList::Items& items, const std::function<bool(const std::string&)>& matches) {
  const auto found = std::ranges::find_if(items, matches);
  return found == items.end() ? 0 : static_cast<int>(found - items.begin()) + 1;
}

}  // namespace

int ItemList::position_of(const std::string& text) const {
  const std::string wanted = RTRIM(text);
  return first_position(**this, [&](const std::string& item) { return RTRIM(item) == wanted; });
}

int ItemList::position_of_prefix(const std::string& prefix) const {
  return first_position(**this, [&](const std::string& item) { return prefix_equal(item, prefix); });
}

}  // namespace voltarix
