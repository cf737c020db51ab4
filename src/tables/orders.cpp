/*
 * Offers the orders of the selected work area as free functions. They look up the area and pass
 * the work on: bags to the area itself, the choice of an order to its OrderList, moves and row
 * numbers to its Navigator. Queries have an empty, zero or false answer for when there is no table
 * or no order.
 */
#include "tables/orders.h"

#include "tables/work_areas.h"

namespace voltarix {
namespace {

/// Null in the natural order and without a table.
const Order* current_order() {
  WorkArea* const area = work_areas().selected_area();
  return area == nullptr ? nullptr : area->orders().focus();
}

template <typename NumberOrName>
std::string set_focus(NumberOrName order) {
  // The old name is read before the focus changes. An order that is not found makes the natural
  // order current.
  std::string previous = ORDSETFOCUS();
  in_area([&](WorkArea& area) { area.orders().set_focus(area.orders().find(order)); });
  return previous;
}

template <typename NumberOrName>
std::string bag_path(NumberOrName wanted) {
  return in_area_or(std::string(), [&](WorkArea& area) {
    const Order* const order = area.orders().find(wanted);
    return order == nullptr ? "" : order->bag().path();
  });
}

}  // namespace

void ORDLISTADD(const std::string& cBag) {
  in_area([&](WorkArea& area) { area.add_bag(cBag); });
}

void ORDLISTCLEAR() {
  // Without a table in use this does nothing.
  if (USED()) in_area([](WorkArea& area) { area.close_bags(); });
}

void ORDCREATE(const std::string& cBag, const OrderOptions& options) {
  in_area([&](WorkArea& area) { area.create_order(cBag, options); });
}

std::string ORDSETFOCUS() { return current_order() == nullptr ? "" : current_order()->tag().name; }

std::string ORDSETFOCUS(int nOrder) { return set_focus(nOrder); }

std::string ORDSETFOCUS(std::string_view cOrder) { return set_focus(cOrder); }

int ORDNUMBER() {
  return in_area_or(0, [](WorkArea& area) { return area.orders().number_of(area.orders().focus()); });
}

std::string ORDKEY() { return current_order() == nullptr ? "" : current_order()->tag().key_text; }

bool ORDISUNIQUE() { return current_order() != nullptr && current_order()->tag().unique; }

std::string order_bag_path(int nOrder) { return bag_path(nOrder); }

std::string order_bag_path(std::string_view cOrder) { return bag_path(cOrder); }

Value ORDSCOPE(Scope end) { return current_order() == nullptr ? Value() : current_order()->scope(end); }

Value ORDSCOPE(Scope end, const Value& value) {
  // A copy, so it outlasts the change. In the natural order it is NIL and nothing is set.
  Value previous = ORDSCOPE(end);
  in_area([&](WorkArea& area) {
    area.require_idle();
    if (Order* const order = area.orders().focus()) order->set_scope(end, value);
  });
  return previous;
}

bool DBSEEK(const Value& key, bool lSoftSeek) {
  return in_area([&](WorkArea& area) { return area.navigator().seek(key, lSoftSeek); });
}

int ORDKEYCOUNT() {
  return in_area_or(0, [](WorkArea& area) { return area.navigator().rows().records().size(); });
}

int ORDKEYNO() {
  // Record 0, the end of file, is looked up like any other and has no row.
  return in_area_or(
      0, [](WorkArea& area) { return area.navigator().rows().row_of(area.current().position().record); });
}

bool ORDKEYGOTO(int nRow) {
  return in_area([&](WorkArea& area) {
    // The reference stays good through go_to(), which does not rebuild the list. If it holds 4, 9,
    // 2, row 2 goes to record 9, while row 5 goes to 0, the end of file, and answers false.
    const std::vector<std::uint32_t>& records = area.navigator().rows().records();
    const bool exists = nRow >= 1 && nRow <= std::ssize(records);
    area.navigator().go_to(exists ? records[static_cast<std::size_t>(nRow - 1)] : 0);
    return exists;
  });
}

}  // namespace voltarix
