// The table engine beside SQLite, both in memory and on the same rows, and beside itself on a small table.

#include <sqlite3.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/measure.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "tables/commands.h"
#include "tables/orders.h"
#include "tests/support/memory_storage.h"

namespace voltarix::bench {
namespace {

constexpr std::size_t kManyRows = 1'000'000;
constexpr std::size_t kFewRows = 10'000;
constexpr std::size_t kSeeks = 100'000;
constexpr int kQuestions = 200'000;
constexpr int kNameLength = 20;
constexpr int kRounds = 5;

void require(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(what);
}

double cpu_ratio(const std::function<void()>& measured, const std::function<void()>& baseline) {
  return time_ratio(measured, baseline, kRounds, cpu_seconds);
}

/// Names of 8 to 20 letters, none of which begins another.
std::vector<std::string> random_names(std::size_t count) {
  // The fixed seed repeats the same names on each run, and makes the names of the small table the
  // first 10,000 of the large one.
  std::mt19937 random(1);
  std::vector<std::string> names(count);
  for (std::size_t row = 0; row < count; ++row) {
    // 1 to 13 letters, which with the seven digits below give at most 20 characters, the width of
    // NAME.
    names[row].resize(1 + random() % 13);
    for (char& letter : names[row]) letter = static_cast<char>('A' + random() % 26);
    // Row 42 ends in 0000042. The digits make each name unique, and as they stand only at the end,
    // a shorter name cannot begin a longer one.
    names[row] += PADL(std::to_string(row), 7, '0');
  }
  return names;
}

// The baseline: the same rows in a private in-memory database, each with its row number as the
// amount. build() must run before scan(), whose statement cannot be prepared without the index
// by_name.
class Sqlite {
 public:
  explicit Sqlite(const std::vector<std::string>& names) {
    sqlite3* database = nullptr;
    require(sqlite3_open(":memory:", &database) == SQLITE_OK, "sqlite3_open");
    database_.reset(database);
    // A negative cache_size counts in KiB, so this allows about 1 GB; temporary data stays in
    // memory too, so that no disk enters the comparison.
    run("PRAGMA temp_store = MEMORY; PRAGMA cache_size = -1000000; PRAGMA journal_mode = OFF;"
        "CREATE TABLE people (name TEXT, amount INTEGER); BEGIN");
    const Statement insert = prepare("INSERT INTO people VALUES (?, ?)");
    for (std::size_t row = 0; row < names.size(); ++row) {
      // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so `names` must
      // stay unchanged until the step is done.
      sqlite3_bind_text(insert.get(), 1, names[row].c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_int64(insert.get(), 2, static_cast<sqlite3_int64>(row));
      require(sqlite3_step(insert.get()) == SQLITE_DONE, "insert");
      // A statement that has been stepped must be reset before it takes new values.
      sqlite3_reset(insert.get());
    }
    run("COMMIT");
  }

  // Dropping the index first makes each round build it anew; on the first round there is none to
  // drop.
  void build() { run("DROP INDEX IF EXISTS by_name; CREATE INDEX by_name ON people (name)"); }

  double seek(const std::vector<std::string>& names) {
    const Statement select = prepare("SELECT amount FROM people WHERE name = ?");
    double sum = 0;
    // One transaction around all the seeks spares SQLite from opening and closing one for each.
    run("BEGIN");
    for (const std::string& name : names) {
      sqlite3_bind_text(select.get(), 1, name.c_str(), -1, SQLITE_STATIC);
      if (sqlite3_step(select.get()) == SQLITE_ROW) sum += sqlite3_column_double(select.get(), 0);
      sqlite3_reset(select.get());
    }
    run("COMMIT");
    return sum;
  }

  /// A sum that depends on the order of the rows.
  double scan() {
    const Statement select = prepare("SELECT amount FROM people INDEXED BY by_name ORDER BY name");
    // Each amount has the sum so far taken from it: 1, 2, 3 gives 2, but 2, 1, 3 gives 4.
    double sum = 0;
    while (sqlite3_step(select.get()) == SQLITE_ROW) sum = sqlite3_column_double(select.get(), 0) - sum;
    return sum;
  }

 private:
  using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

  void run(const char* sql) {
    require(sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql);
  }

  Statement prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    require(sqlite3_prepare_v2(database_.get(), sql, -1, &statement, nullptr) == SQLITE_OK, sql);
    return {statement, sqlite3_finalize};
  }

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_{nullptr, sqlite3_close};
};

/// Leaves the table open, shared, in a new work area.
void create_table(const std::string& table, const std::vector<std::string>& names) {
  DBCREATE(table, {{"NAME", 'C', kNameLength}, {"AMOUNT", 'N', 8}});
  DBUSEAREA(table, {.lNewArea = true});
  for (std::size_t row = 0; row < names.size(); ++row) {
    DBAPPEND();
    FIELDPUT(1, names[row]);
    // The row number, as in the SQLite table, so that the sums of both engines can be compared.
    FIELDPUT(2, row);
  }
  DBUSEAREA(table, {.lShared = true});
}

// Rebuilds the order of the selected area from nothing. The order list is cleared before the file
// that holds the order is erased.
void build() {
  ORDLISTCLEAR();
  storage().erase(ALIAS() + ".CDX");
  ORDCREATE(ALIAS(), {.cKey = "NAME"});
}

double seek(const std::vector<std::string>& names) {
  double sum = 0;
  for (const std::string& name : names) {
    if (DBSEEK(name)) sum += FIELDGET(2).number();
  }
  return sum;
}

double scan() {
  double sum = 0;
  for (DBGOTOP(); !DBEOF(); DBSKIP()) sum = FIELDGET(2).number() - sum;
  return sum;
}

// The order of the steps matters: timing the builds also leaves both engines with the index that
// the seeks and scans need.
void compare_with_sqlite(const std::vector<std::string>& names, Report& report) {
  Sqlite sqlite(names);
  report.at_most("build an order of 1,000,000 rows / SQLite", cpu_ratio(build, [&] { sqlite.build(); }), 1);

  std::mt19937 random(2);
  std::vector<std::string> sought(kSeeks);
  // Drawn from the names in the table, so each seek has a row to find.
  for (std::string& name : sought) name = names[random() % names.size()];
  // Exact comparison holds because the sums are whole numbers, at most about 1e11 for the seeks,
  // which a double represents exactly.
  require(seek(sought) == sqlite.seek(sought) && scan() == sqlite.scan(), "the two engines disagree");
  report.at_most("100,000 seeks / SQLite", cpu_ratio([&] { seek(sought); }, [&] { sqlite.seek(sought); }), 1);
  report.at_most("scan in key order / SQLite", cpu_ratio(scan, [&] { sqlite.scan(); }), 1);
}

/// Moves to and fro in the middle of a table, a screen at a time, as a browse does.
void ask_row_numbers(const char* alias) {
  constexpr int kScreen = 50;
  const SelectedArea area(alias);
  int row = ORDKEYCOUNT() / 2;
  ORDKEYGOTO(row);
  for (int i = 0; i < kQuestions; ++i) {
    // Steps 0 to 49 go down, 50 to 99 back up, and so on: in the small table between rows 5,000
    // and 5,050. `row` follows along to check every answer.
    const int step = i / kScreen % 2 == 0 ? 1 : -1;
    DBSKIP(step);
    require(ORDKEYNO() == (row += step), "ORDKEYNO");
  }
}

void ask_counts(const char* alias) {
  const SelectedArea area(alias);
  for (int i = 0; i < kQuestions; ++i) require(ORDKEYCOUNT() > 0, "ORDKEYCOUNT");
}

int run() {
  const test::MemoryStorage disk;
  settings().deleted = true;
  Report report;
  create_table("FEW", random_names(kFewRows));
  // Acts on the area that create_table left selected, so it must come before MANY is opened. MANY
  // gets its order in compare_with_sqlite.
  build();
  const std::vector<std::string> names = random_names(kManyRows);
  create_table("MANY", names);
  compare_with_sqlite(names, report);

  report.at_most("ORDKEYNO after a one-row skip, 1,000,000 rows / 10,000",
                 cpu_ratio([] { ask_row_numbers("MANY"); }, [] { ask_row_numbers("FEW"); }), 2);
  report.at_most("repeated ORDKEYCOUNT, 1,000,000 rows / 10,000",
                 cpu_ratio([] { ask_counts("MANY"); }, [] { ask_counts("FEW"); }), 2);
  return report.exit_code();
}

}  // namespace
}  // namespace voltarix::bench

int main() { return voltarix::bench::run(); }
