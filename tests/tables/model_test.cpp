// Random work by two users of one table, checked against a plain list of rows.

#include <algorithm>
#include <array>
#include <random>

#include "tests/tables/table_fixture.h"

namespace voltarix::test {
namespace {

// What a record should hold; record n is at index n - 1 of rows_. The defaults stand for the blank
// record left by DBAPPEND, because change_fields may skip any of these fields.
struct Row {
  std::string name;
  int amount = 0;
  std::string notes;
  bool deleted = false;
};

// States one order twice: the texts go to the engine, while the functions work out the same key
// and condition in C++. Change both halves together, or the model disagrees with a correct engine.
struct ModelOrder {
  const char* key_text;
  const char* for_text;
  std::function<Value(const Row&)> key;
  std::function<bool(const Row&)> admits;
};

constexpr std::size_t kNameLength = 12;

// The wide key gives two entries a page, and so a deep tree that splits and empties all the time.
const std::array<ModelOrder, 4> kOrders{{
    {"NAME", "", [](const Row& row) { return PADR(row.name, kNameLength); }, [](const Row&) { return true; }},
    {"AMOUNT", "AMOUNT % 3 <> 0", [](const Row& row) { return row.amount; },
     [](const Row& row) { return row.amount % 3 != 0; }},
    {"NAME + REPLICATE('.', 228)", "!DELETED()", [](const Row& row) { return PADR(row.name, kNameLength); },
     [](const Row& row) { return !row.deleted; }},
    {"LEFT(NOTES, 2)", "", [](const Row& row) { return PADR(row.notes, 2); },
     [](const Row&) { return true; }},
}};

/// Below, at or above 0 as the key sorts before, with or after a value, a text value being a prefix.
int compare(const Value& key, const Value& value) {
  if (key.is_text()) return prefix_compare(key.text(), value.text());
  // The cast drops fractions, so 0.5 against 0 would count as equal. Amounts, random keys and
  // record numbers are whole here, which keeps the result exact.
  return static_cast<int>(key.number() - value.number());
}

class Model : public TableTest, public testing::WithParamInterface<unsigned> {
 protected:
  // Tags T0 to T3 become orders 1 to 4, the numbering that order() relies on. The second opening
  // of the table is the other user's area.
  Model() {
    start_with({});
    for (std::size_t i = 0; i < kOrders.size(); ++i) {
      ORDCREATE("people", {.cTag = "T" + std::to_string(i),
                           .cKey = kOrders[i].key_text,
                           .conditions = {.cFor = kOrders[i].for_text}});
    }
    open_other("people");
  }

  // Gives 0 to limit - 1. The limit is the divisor, so it must be above 0.
  int below(int limit) { return static_cast<int>(random_() % static_cast<unsigned>(limit)); }
  int row_count() const { return static_cast<int>(rows_.size()); }
  Row& row(int record) { return rows_[static_cast<std::size_t>(record - 1)]; }
  // Needs ORDNUMBER() to be at least 1. With 0 the index would wrap round to a huge number, so
  // callers deal with the natural order first.
  static const ModelOrder& order() { return kOrders[static_cast<std::size_t>(ORDNUMBER() - 1)]; }

  std::string random_text(int longest) {
    std::string text(static_cast<std::size_t>(below(longest + 1)), ' ');
    // So small an alphabet makes equal keys frequent. The blank and the byte above 127 bring in
    // trailing blanks and the sorting of high bytes.
    for (char& letter : text) letter = "AB C\xE8"[below(5)];
    return text;
  }

  Value random_key() { return order().key({}).is_text() ? Value(random_text(2)) : Value(below(400) - 200); }

  /// The rows of the selected area's current order.
  std::vector<int> expected_records() {
    std::vector<std::pair<Value, int>> keyed;
    const Value top = ORDSCOPE(Scope::kTop);
    const Value bottom = ORDSCOPE(Scope::kBottom);
    for (int record = 1; record <= row_count(); ++record) {
      if (settings().deleted && row(record).deleted) continue;
      const Value key = ORDNUMBER() == 0 ? Value(record) : order().key(row(record));
      if (ORDNUMBER() != 0 && !order().admits(row(record))) continue;
      // Both ends belong to the scope, and a nil end sets no limit. A bottom of "A" still admits
      // "AB", since compare() takes the value as a prefix.
      if ((top.is_nil() || compare(key, top) >= 0) && (bottom.is_nil() || compare(key, bottom) <= 0)) {
        keyed.emplace_back(key, record);
      }
    }
    // Rows were collected by record number, so a stable sort leaves equal keys that way: the same
    // name in records 2 and 5 comes out as 2, 5.
    std::ranges::stable_sort(keyed,
                             [](const auto& a, const auto& b) { return compare(a.first, b.first) < 0; });
    std::vector<int> records;
    records.reserve(keyed.size());
    for (const auto& [key, record] : keyed) records.push_back(record);
    return records;
  }

  // The assignments inside the calls give the model and the table the same value. The current
  // record must already be the one that the row stands for.
  void change_fields(Row& changed) {
    if (below(3) > 0) FIELDPUT("NAME", changed.name = random_text(kNameLength));
    if (below(3) > 0) FIELDPUT("AMOUNT", changed.amount = below(400) - 200);
    if (below(3) == 0) FIELDPUT("NOTES", changed.notes = random_text(below(8) == 0 ? 3000 : 20));
  }

  void write() {
    if (rows_.empty() || below(3) == 0) {
      DBAPPEND();
      change_fields(rows_.emplace_back());
    } else {
      DBGOTO(1 + below(row_count()));
      ASSERT_TRUE(RLOCK());
      if (below(2) == 0) change_fields(row(RECNO()));
      row(RECNO()).deleted = below(3) == 0;
      row(RECNO()).deleted ? DBDELETE() : DBRECALL();
    }
    // Both areas work on the same records, so a lock kept here could make the other area's RLOCK()
    // fail.
    DBUNLOCK();
  }

  void change_view() {
    settings().deleted = below(4) > 0;
    ORDSETFOCUS(below(kOrders.size() + 1));
    if (ORDNUMBER() == 0) return;
    // The two ends are drawn independently, so the top may lie above the bottom; the expected list
    // is then empty.
    ORDSCOPE(Scope::kTop, below(3) == 0 ? random_key() : Value());
    ORDSCOPE(Scope::kBottom, below(3) == 0 ? random_key() : Value());
  }

  void check_seek() {
    if (ORDNUMBER() == 0) return;
    const Value key = random_key();
    const bool soft = below(2) == 0;
    const std::vector<int> records = expected_records();
    const auto next = std::ranges::find_if(
        records, [&](int record) { return compare(order().key(row(record)), key) >= 0; });
    const bool found = next != records.end() && compare(order().key(row(*next)), key) == 0;
    ASSERT_EQ(DBSEEK(key, soft), found);
    // A hit or a soft miss stands on the first key not below the one sought. Otherwise the area is
    // one past the last record, 21 in a table of 20 rows.
    ASSERT_EQ(RECNO(), found || (soft && next != records.end()) ? *next : row_count() + 1);
  }

  /// Starts from wherever the area was left, which the other user may have changed since.
  void check_skip() {
    const std::vector<int> records = expected_records();
    const int count = static_cast<int>(records.size());
    // Positions count from 1. No record has the number 0, so end of file gives count + 1, as does
    // a record outside the current view.
    int from = static_cast<int>(std::ranges::find(records, DBEOF() ? 0 : RECNO()) - records.begin()) + 1;
    ASSERT_EQ(ORDKEYCOUNT(), count);
    ASSERT_EQ(ORDKEYNO(), from > count ? 0 : from);
    if (count == 0) return;
    if (from > count) ORDKEYGOTO(from = 1 + below(count));

    const int distance = below(2) == 0 ? 1 + below(9) : -1 - below(9);
    // From position 3 of 5, a skip of -5 gives -2, so the area stops on position 1 with DBBOF()
    // set. A skip of 4 gives 7, which is end of file.
    const int to = std::max(from + distance, 1);
    DBSKIP(distance);
    ASSERT_EQ(DBBOF(), from + distance < 1);
    ASSERT_EQ(DBEOF(), to > count);
    if (DBEOF()) return;
    ASSERT_EQ(RECNO(), records[static_cast<std::size_t>(to - 1)]);
    ASSERT_EQ(text_of("NAME"), RTRIM(row(RECNO()).name));
    ASSERT_EQ(FIELDGET("NOTES").text(), row(RECNO()).notes);
  }

  void check_whole_order() {
    std::vector<int> records = expected_records();
    ASSERT_EQ(visited_records(), records);
    std::vector<int> backwards;
    for (DBGOBOTTOM(); !DBBOF(); DBSKIP(-1)) backwards.push_back(RECNO());
    std::ranges::reverse(records);
    ASSERT_EQ(backwards, records);
  }

  // Of 100 steps about 60 write, 10 change the view, 10 seek, 19 skip and one walks the whole
  // order, the slowest check.
  void random_step() {
    DBSELECTAREA(1 + below(2));
    const int choice = below(100);
    if (choice < 60) return write();
    if (choice < 70) return change_view();
    if (choice < 80) return check_seek();
    if (choice < 99) return check_skip();
    check_whole_order();
  }

 private:
  std::mt19937 random_{GetParam()};
  std::vector<Row> rows_;
};

TEST_P(Model, AgreesWithTheEngine) {
  // An ASSERT in a helper leaves just that helper, so the loop has to test for the failure itself
  // and stop at the step that caused it.
  for (int step = 0; step < 2500; ++step) ASSERT_NO_FATAL_FAILURE(random_step()) << "step " << step;

  DBCLOSEALL();
  DBUSEAREA("people");
  ORDLISTADD("people");
  // Shows deleted rows too, so the reopened files are compared in full; the order for !DELETED()
  // still leaves them out.
  settings().deleted = false;
  for (int order = 1; order <= std::ssize(kOrders); ++order) {
    ORDSETFOCUS(order);
    ASSERT_NO_FATAL_FAILURE(check_whole_order()) << "order " << order;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Model, testing::Values(1U, 2U, 3U));

}  // namespace
}  // namespace voltarix::test
