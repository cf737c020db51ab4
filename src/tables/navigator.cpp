/*
 * Moves a work area's current record, by index entries when an order has the focus and by record
 * numbers otherwise. A move takes a walk, places and steps it, lets pass_hidden() go past deleted
 * records, and hands the outcome to arrive(), which stores the bookmark and the position. The next
 * skip() goes on from that bookmark if it still fits, and otherwise searches by the current
 * record's key. A walk over an order lives inside a single read() of its bag.
 */
#include "tables/navigator.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "runtime/settings.h"
#include "tables/table_error.h"

namespace voltarix {
namespace {

// A walk passes the records of an order one by one, deleted or not. Off either end its record() is 0.

class NaturalWalk {
 public:
  explicit NaturalWalk(TableFile& table) : table_(table) {}

  std::uint32_t record() const { return record_; }
  Bookmark bookmark() const { return {}; }
  std::uint64_t generation() const { return 0; }

  void start(Direction direction) { enter(direction == Direction::kForward ? 1 : table_.refresh_count()); }
  // Backward from record 1 this enters 0, the end. Forward from 0 it would begin again at 1, so
  // callers test record() before they step.
  void step(Direction direction) { enter(direction == Direction::kForward ? record_ + 1 : record_ - 1); }

  void leave(CurrentRecord& current, const Bookmark& /*bookmark*/, Direction direction) {
    record_ = current.position().record;
    step(direction);
  }

 private:
  void enter(std::uint32_t record) { record_ = table_.has_record(record) ? record : 0; }

  TableFile& table_;
  std::uint32_t record_ = 0;
};

class OrderWalk {
 public:
  OrderWalk(Order& order, TableFile& table)
      : order_(order),
        table_(table),
        tree_(order.tree()),
        top_(Bound::before(order.range().top)),
        bottom_(Bound::after(order.range().bottom)) {}

  std::uint32_t record() const { return cursor_ ? cursor_.entry().record : 0; }
  std::string_view key() const { return cursor_.entry().key; }
  Bookmark bookmark() const { return {&order_, generation(), cursor_}; }
  std::uint64_t generation() const { return order_.bag().pages().generation(); }

  void start(Direction direction) {
    cursor_ = tree_.find(direction == Direction::kForward ? top_ : bottom_, direction);
    check_entry();
  }

  void step(Direction direction) {
    tree_.step(cursor_, direction);
    check_entry();
  }

  /// Goes to the nearest entry of the scope on that side of `bound`.
  void start_at(Bound bound, Direction direction) {
    cursor_ = tree_.find(bound, direction);
    enter_scope(direction);
  }

  /// Goes to the neighbour of the current record, which need not be in the order or in the scope itself.
  void leave(CurrentRecord& current, const Bookmark& bookmark, Direction direction) {
    const std::uint32_t record = current.position().record;
    if (resume(bookmark, record)) {
      tree_.step(cursor_, direction);
      enter_scope(direction);
      return;
    }
    // The place is worked out from the record's own key, which gives one even to a record that the
    // order lacks. For key "B" and record 7, forward takes the first entry after ("B", 7),
    // backward the last one before it.
    const std::string key = order_.rule().key_of(current.read(record));
    const IndexEntry entry{key, record};
    start_at(direction == Direction::kForward ? Bound::after(entry) : Bound::before(entry), direction);
  }

 private:
  /// Goes to the bookmarked entry, if it is this record's and still in the order.
  bool resume(const Bookmark& bookmark, std::uint32_t record) {
    // go_to() moves without touching the bookmark, so the bookmarked record must be compared with
    // the current one before its entry is used.
    if (bookmark.order != &order_ || !bookmark.cursor || bookmark.cursor.entry().record != record)
      return false;
    if (bookmark.generation == generation()) {
      cursor_ = bookmark.cursor;
      return true;
    }
    // The pages have changed, so the old cursor cannot be used. If the entry has gone, the search
    // ends on a later one or on nothing, and the comparison fails.
    cursor_ = tree_.find(Bound::before(bookmark.cursor.entry()), Direction::kForward);
    return cursor_ && cursor_.entry() == bookmark.cursor.entry();
  }

  bool is_before_scope() const { return top_.follows(cursor_.entry()); }
  bool is_after_scope() const { return !bottom_.follows(cursor_.entry()); }

  void enter_scope(Direction direction) {
    // A record outside the scope can have a neighbour that is still short of it: from key "A",
    // with a scope of "C" to "F", forward may reach "B". The walk then starts at the scope's near
    // end. An entry past the far end is dropped by check_entry().
    if (cursor_ && (direction == Direction::kForward ? is_before_scope() : is_after_scope())) {
      start(direction);
    } else {
      check_entry();
    }
  }

  void check_entry() {
    // The scope comes first: an entry outside it ends the walk, and its record number is not
    // looked up.
    if (cursor_ && (is_before_scope() || is_after_scope())) cursor_ = {};
    if (cursor_ && !table_.has_record(record())) order_.bag().pages().report_corruption();
  }

  Order& order_;
  TableFile& table_;
  CdxTree tree_;
  Bound top_;
  Bound bottom_;
  Cursor cursor_;
};

/// Whether a key begins with `sought`, taking it to go on with blanks.
bool matches(std::string_view key, std::string_view sought) {
  // With keys of 3 bytes, "ABC" matches "AB", "ABC" and "ABC  ", but not "ABCD", whose fourth byte
  // is no blank.
  return key.starts_with(sought.substr(0, key.size())) &&
         sought.find_first_not_of(' ', key.size()) == std::string_view::npos;
}

}  // namespace

// The return type is deduced, so this definition must stand above the methods that call it, and
// both walks must make `use` return the same type.
template <typename Use>
auto Navigator::with_walk(Use use) {
  Order* const order = orders_.focus();
  if (order == nullptr) return use(NaturalWalk(current_.table()));
  return order->bag().read([&] { return use(OrderWalk(*order, current_.table())); });
}

template <typename Walk>
void Navigator::pass_hidden(Walk& walk, Direction direction) {
  if (!settings().deleted) return;
  while (walk.record() != 0 && current_.read(walk.record()).deleted()) walk.step(direction);
}

template <typename Walk>
void Navigator::arrive(const Walk& walk, Position position) {
  if (position.record == 0) current_.table().refresh_count();
  bookmark_ = walk.bookmark();
  current_.move_to(position);
}

void Navigator::go_to_end(Direction start) {
  current_.forget();
  with_walk([&](auto walk) {
    walk.start(start);
    pass_hidden(walk, start);
    arrive(walk, {.record = walk.record(), .bof = walk.record() == 0});
  });
}

void Navigator::go_to(std::int64_t record) {
  // A negative number becomes 0, and a record that does not exist leads to record 0 with bof set.
  const auto number = static_cast<std::uint32_t>(std::max<std::int64_t>(record, 0));
  const bool exists = current_.table().has_record(number);
  current_.forget();
  current_.move_to({.record = exists ? number : 0, .bof = !exists});
}

void Navigator::skip(int rows) {
  current_.forget();
  // From the end, a backward skip counts the last row as its first step: in 10 visible rows
  // skip(-3) starts at 10 and steps twice, to 8. A forward skip from there stays.
  const bool at_end = current_.position().record == 0;
  if (rows == 0 || (rows > 0 && at_end)) return;
  const Direction direction = rows > 0 ? Direction::kForward : Direction::kBackward;
  with_walk([&](auto walk) {
    if (at_end) {
      walk.start(direction);
    } else {
      walk.leave(current_, bookmark_, direction);
    }
    pass_hidden(walk, direction);
    for (auto left = std::llabs(rows) - 1; left > 0 && walk.record() != 0; --left) {
      walk.step(direction);
      pass_hidden(walk, direction);
    }
    const bool before_first = walk.record() == 0 && direction == Direction::kBackward;
    // Backward past the first row, the record becomes the first row again and bof tells that the
    // skip ran out. Forward past the last row it stays 0, without bof.
    if (before_first) {
      walk.start(Direction::kForward);
      pass_hidden(walk, Direction::kForward);
    }
    arrive(walk, {.record = walk.record(), .bof = before_first});
  });
}

bool Navigator::seek(const Value& key, bool soft) {
  Order* const order = orders_.focus();
  if (order == nullptr) throw TableError(Fault::kNoOrder, current_.table().path());
  current_.forget();
  return order->bag().read([&] {
    OrderWalk walk(*order, current_.table());
    const std::optional<std::string> sought = order->rule().encode(key);
    if (sought) {
      // The search text is cut to the key length. If what was cut off is not blank, keys equal to
      // the prefix are less than the text, so the walk starts after them: for "ABCD" with keys of
      // 3 bytes it passes every "ABC".
      const std::string_view prefix = std::string_view(*sought).substr(0, order->tag().key_length);
      walk.start_at(matches(prefix, *sought) ? Bound::before(prefix) : Bound::after(prefix),
                    Direction::kForward);
      pass_hidden(walk, Direction::kForward);
    }
    // The walk may have moved on past hidden rows or up to the scope, so the key it ended on
    // decides. A value that encode() gives nothing for leaves the walk at 0, and `sought` is not
    // read.
    const bool found = walk.record() != 0 && matches(walk.key(), *sought);
    arrive(walk, {.record = found || soft ? walk.record() : 0, .found = found});
    return found;
  });
}

RowList& Navigator::rows() {
  RowList& rows = orders_.focus() != nullptr ? orders_.focus()->rows() : natural_rows_;
  TableFile& table = current_.table();
  with_walk([&](auto walk) {
    const std::uint64_t deletions = table.refresh_deletions();
    RowList::Basis basis{.pages = walk.generation(), .record_count = table.count()};
    // Deletions join the basis only while they hide rows; otherwise a change to them leaves the
    // list as it was.
    if (settings().deleted) basis.deletions = deletions;
    if (rows.rests_on(basis)) return;

    std::vector<std::uint32_t> records;
    for (walk.start(Direction::kForward); walk.record() != 0; walk.step(Direction::kForward)) {
      if (!settings().deleted || !table.is_deleted(walk.record())) records.push_back(walk.record());
    }
    rows.assign(basis, std::move(records));
    current_.forget();  // Whatever has changed may have changed the current record too.
  });
  return rows;
}

}  // namespace voltarix
