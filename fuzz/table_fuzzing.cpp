/*
 * Builds a small table in memory once, swaps one of its files for the fuzzer's bytes and drives
 * the table commands over the result. Steps that may be refused run inside `attempt`, which
 * swallows the `Break` thrown by the error handler, so a refusal ends that step and the next one
 * still runs. Another exception, such as the `logic_error` of an endless walk, passes through
 * `attempt` and reaches the fuzzer.
 */
#include "fuzz/table_fuzzing.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "runtime/error.h"
#include "runtime/settings.h"
#include "tables/commands.h"
#include "tables/orders.h"
#include "tests/support/memory_storage.h"

namespace voltarix {
namespace {

constexpr int kRecords = 8;
constexpr int kMostOrders = 4;

// Enough to show a walk that runs in a circle, as no input of the fuzzer holds that many rows.
constexpr int kMostRows = 100'000;

std::map<std::string, std::string> make_sound_files() {
  test::MemoryStorage disk;
  DBCREATE("T", {{"C", 'C', 4}, {"N", 'N', 6, 2}, {"D", 'D'}, {"L", 'L'}, {"M", 'M'}});
  DBUSEAREA("T");
  for (int record = 1; record <= kRecords; ++record) {
    DBAPPEND();
    // Gives 4, 8, 1, 5, 9, 2, 6, 10 for records 1 to 8: distinct keys that are out of record
    // order, with "4" there for the seek in `read_order`.
    FIELDPUT("C", std::to_string(record * 37 % 11));
    FIELDPUT("N", record - 3.5);
    if (record <= 2) FIELDPUT("M", "memo");
  }
  ORDCREATE("T", {.cTag = "WIDE", .cKey = "PADR(C, 150, '.')"});
  ORDCREATE("T", {.cTag = "N", .cKey = "N", .lUnique = true, .conditions = {.cFor = "!DELETED()"}});
  DBCLOSEAREA();
  return {{"T.DBF", disk.bytes("T.DBF")}, {"T.FPT", disk.bytes("T.FPT")}, {"T.CDX", disk.bytes("T.CDX")}};
}

void attempt(const std::function<void()>& work) {
  try {
    work();
  } catch (const Break&) {
    // Refused. The work area must still be fit for the next command.
  }
}

void read_fields() {
  const auto count = static_cast<int>(DBSTRUCT().size());
  for (int field = 1; field <= count; ++field) FIELDGET(field);
}

void walk(int step) {
  step > 0 ? DBGOTOP() : DBGOBOTTOM();
  for (int rows = 0; !DBEOF() && !DBBOF(); DBSKIP(step)) {
    if (++rows > kMostRows) throw std::logic_error("a walk does not end");
    // With an order in control only the keys lead the walk; the fields are read in the pass
    // without one.
    if (ORDNUMBER() == 0) read_fields();
  }
}

void read_order() {
  attempt([] { walk(1); });
  attempt([] { walk(-1); });
  attempt([] {
    ORDKEYGOTO(ORDKEYCOUNT() / 2);
    DBSKIP();
    ORDKEYNO();
    DBSEEK("4");
    DBSEEK(1.5, true);
  });
}

void change(int record) {
  record > kRecords ? DBAPPEND() : DBGOTO(record);
  RLOCK();
  // Each change has its own `attempt`, so a refused one still lets the others and the unlock run.
  // Dividing by 3 also makes duplicate keys: records 3, 4 and 5 all get "1".
  attempt([&] { FIELDPUT("C", std::to_string(record / 3)); });
  attempt([&] { FIELDPUT("M", "changed"); });
  if (record % 2 == 0) DBDELETE();
  DBUNLOCK();
}

void use_table() {
  DBUSEAREA("T", {.lShared = true});
  attempt([] { ORDLISTADD("T"); });
  // Pass 0 uses record order and takes place even when no index could be opened. The limit matters
  // because a damaged index may claim any number of orders.
  for (int order = 0; order <= kMostOrders && (order == 0 || !order_bag_path(order).empty()); ++order) {
    ORDSETFOCUS(order);
    read_order();
  }
  for (int record = 1; record <= kRecords + 1; ++record) attempt([&] { change(record); });
  read_order();
  attempt([] { __DBCOPY("COPY"); });
  attempt([] { ORDCREATE("T", {.cTag = "NEW", .cKey = "TRIM(C) + LEFT(M, 2)"}); });
  // Opened again without `lShared`, because a zap needs the table for itself.
  DBUSEAREA("T");
  ORDLISTADD("T");
  __DBZAP();
}

}  // namespace

void use_table_with(const std::string& file, const std::uint8_t* data, std::size_t size) {
  // Made on the first call only, before this run's error handler and disk exist.
  static const std::map<std::string, std::string> sound_files = make_sound_files();
  settings().deleted = true;
  const ScopedErrorHandler handler([](const Error& error) -> Value {
    if (error.genCode != gen_code::kZeroDivisor) throw Break();
    return 0;
  });
  test::MemoryStorage disk;
  for (const auto& [name, bytes] : sound_files) disk.bytes(name) = bytes;
  disk.bytes(file).assign(data, data + size);
  attempt(use_table);
  // Runs even when `use_table` was cut short, so no work area stays open into the next input.
  attempt(DBCLOSEALL);
}

}  // namespace voltarix
