// Writes that fail, disks that fill up, and files that are damaged.

#include <algorithm>

#include "tables/table_error.h"
#include "tests/tables/table_fixture.h"

namespace voltarix::test {
namespace {

using Snapshot = std::vector<std::string>;

/// Every record as a line of text.
Snapshot snapshot() {
  Snapshot lines;
  for (int record = 1; record <= LASTREC(); ++record) {
    DBGOTO(record);
    lines.push_back((DELETED() ? "*" : " ") + text_of("NAME") + '|' + display_text(FIELDGET("AMOUNT")) + '|' +
                    FIELDGET("NOTES").text());
  }
  return lines;
}

// Keys so wide that a few records split pages, in two bags.
const std::pair<const char*, OrderOptions> kOrders[] = {
    {"one", {.cTag = "NAME", .cKey = "NAME + REPLICATE('.', 150)"}},
    {"one", {.cTag = "LIVE", .cKey = "AMOUNT", .conditions = {.cFor = "!DELETED()"}}},
    {"two", {.cTag = "NOTES", .cKey = "PADR(NOTES, 200, '.')"}},
};

void open_all() {
  DBUSEAREA("people", {.lShared = true});
  ORDLISTADD("one");
  ORDLISTADD("two");
  FLOCK();
}

/// Each step takes the table from one committed state to the next.
std::vector<std::function<void()>> workload() {
  std::vector<std::function<void()>> steps;
  for (const char* name : {"Mario", "Zeno", "Anna", "Luca", "Bice"}) {
    steps.emplace_back(DBAPPEND);
    steps.emplace_back([name] {
      FIELDPUT("NAME", name);
      FIELDPUT("AMOUNT", -RECNO());
      FIELDPUT("NOTES", name + std::string(70, '!'));
    });
  }
  for (const int record : {2, 4, 1}) {
    steps.emplace_back([record] {
      DBGOTO(record);
      FIELDPUT("NAME", "Moved");
      FIELDPUT("NOTES", "");
      DBDELETE();
    });
  }
  steps.emplace_back([] { ORDCREATE(kOrders[0].first, kOrders[0].second); });
  steps.emplace_back([] {
    DBUSEAREA("people");
    ORDLISTADD("one");
    ORDLISTADD("two");
    __DBZAP();
  });
  return steps;
}

/// Runs the workload on a fresh disk until a step fails.
class Trial {
 public:
  Trial() {
    create_people();
    DBUSEAREA("people");
    add_people({"First"});
    for (const auto& [bag, options] : kOrders) ORDCREATE(bag, options);
    open_all();
  }

  Error go(const std::function<void()>& after_step = [] {}) {
    return raised_error([&] {
      for (const auto& step : workload()) {
        step();
        DBCOMMIT();
        ++committed;
        after_step();
      }
    });
  }

  MemoryStorage disk;
  std::size_t committed = 0;
};

/// The table after each number of steps.
std::vector<Snapshot> committed_states() {
  Trial trial;
  std::vector<Snapshot> states{snapshot()};
  trial.go([&] {
    const int record = RECNO();
    states.push_back(snapshot());
    DBGOTO(record);
  });
  return states;
}

/// Returns how many orders were reported as corrupt. Each of the others must equal a rebuilt one.
int count_corrupt_orders() {
  int corrupt = 0;
  for (const auto& order : kOrders) {
    std::vector<int> kept;
    const Error error = raised_error([&] {
      ORDLISTCLEAR();
      ORDLISTADD(order.first);
      ORDSETFOCUS(order.second.cTag);
      kept = visited_records();
    });
    if (error.genCode == gen_code::kCorruption) {
      ++corrupt;
      continue;
    }
    EXPECT_EQ(error.genCode, 0);
    ORDCREATE("rebuilt", order.second);
    EXPECT_EQ(kept, visited_records()) << order.second.cTag;
  }
  ORDLISTCLEAR();
  return corrupt;
}

/// `for_good` is a process that is killed: none of its writes gets through from the failing one on.
void fail_each_write(bool for_good) {
  const std::vector<Snapshot> states = committed_states();
  for (int failing = 1;; ++failing) {
    SCOPED_TRACE(failing);
    Trial trial;
    trial.disk.before_write = [&, writes = 0](const std::string& name) mutable {
      if (++writes == failing || (for_good && writes > failing)) throw TableError(Fault::kWrite, name);
    };
    const Error error = trial.go();
    if (error.genCode == 0) {
      EXPECT_GT(failing, 100);
      return;
    }
    EXPECT_EQ(error.genCode, gen_code::kWrite);
    trial.disk.before_write = nullptr;
    if (for_good) {
      DBUSEAREA("people");
    } else {
      raised_error(DBGOTOP);  // What this process still has in memory must not answer wrongly either.
    }
    ASSERT_THAT(snapshot(), testing::AnyOf(states[trial.committed], states[trial.committed + 1]));
    count_corrupt_orders();
    add_people({"Next"});
    RLOCK();
    FIELDPUT("NOTES", "goes on");
    EXPECT_THAT(snapshot().back(), testing::EndsWith("goes on"));
  }
}

TEST(Failure, AProcessKilledAtAnyWriteLosesNoCommittedRecord) { fail_each_write(true); }

TEST(Failure, AnySingleFailedWriteLosesNoCommittedRecord) { fail_each_write(false); }

TEST(Failure, AFullDiskDamagesNothingAndTheWorkGoesOnOnceThereIsRoom) {
  const std::vector<Snapshot> states = committed_states();
  for (std::size_t room = 0;; room += room < 1200 ? 31 : 250) {
    SCOPED_TRACE(room);
    Trial trial;
    trial.disk.free_space = room;
    const Error error = trial.go();
    if (error.genCode == 0) {
      EXPECT_GT(room, 5000U);
      return;
    }
    EXPECT_EQ(error.subCode, sub_code::kDiskFull);
    ASSERT_EQ(snapshot(), states[trial.committed]);

    trial.disk.free_space.reset();
    workload()[0]();
    EXPECT_EQ(count_corrupt_orders(), 0);
  }
}

using Damage = TableTest;

TEST_F(Damage, IsReportedWithTheNameOfTheFile) {
  using Harm = std::function<void(std::string&)>;
  const auto cut = [](std::size_t count) -> Harm {
    return [count](std::string& bytes) { bytes.resize(bytes.size() - std::min(count, bytes.size())); };
  };
  const auto set = [](std::size_t offset, const std::string& text) -> Harm {
    return [=](std::string& bytes) { bytes.replace(offset, text.size(), text); };
  };
  constexpr std::size_t kMemoField = 193 + 30;
  constexpr std::size_t kLeaf = 2560;
  const struct {
    const char* what;
    const char* file;
    Harm harm;
  } cases[] = {
      {"empty", "PEOPLE.DBF", cut(9999)},
      {"last record cut", "PEOPLE.DBF", cut(2)},
      {"not a table", "PEOPLE.DBF", set(0, "MZ")},
      {"record length", "PEOPLE.DBF", set(10, "\x07")},
      {"memo pointer", "PEOPLE.DBF", set(kMemoField, "junk")},
      {"memo cut", "PEOPLE.FPT", cut(60)},
      {"memo length", "PEOPLE.FPT", set(516, "\x7f")},
      {"empty", "PEOPLE.CDX", cut(9999)},
      {"leaf cut", "PEOPLE.CDX", cut(1)},
      {"keys out of order", "PEOPLE.CDX", set(kLeaf + 508, "Z")},
      {"record beyond the table", "PEOPLE.CDX", set(kLeaf + 24, "\x09")},
      {"leaf is its own sibling", "PEOPLE.CDX", set(kLeaf + 8, std::string("\0\x0A\0\0", 4))},
  };
  start_with({"Anna", "Bruno"});
  ORDCREATE("people", {.cKey = "NAME"});
  RLOCK();
  FIELDPUT("NOTES", "notes");
  DBCLOSEAREA();
  for (const auto& [what, file, harm] : cases) {
    const ScopedValue intact(disk_.bytes(file));
    harm(disk_.bytes(file));
    const Error error = raised_error([] {
      DBUSEAREA("people");
      ORDLISTADD("people");
      visited_texts("NOTES");
    });
    DBCLOSEAREA();
    EXPECT_EQ(error.genCode, gen_code::kCorruption) << what;
    EXPECT_EQ(error.fileName, file) << what;
  }
}

TEST_F(Damage, NewMemosDoNotTakeThePlaceOfLostOnes) {
  start_with({"Anna"});
  RLOCK();
  FIELDPUT("NOTES", "lost");
  DBAPPEND();
  disk_.bytes("PEOPLE.FPT").resize(512);
  FIELDPUT("NOTES", "new");
  EXPECT_EQ(raised_error(DBCOMMIT).genCode, gen_code::kCorruption);
}

TEST_F(Damage, OneFailingTableDoesNotKeepTheOthersOpenOrUnwritten) {
  start_with({"Anna", "Bruno"});
  open_other();
  RLOCK();
  FIELDPUT("NOTES", "needs room");
  DBSELECTAREA("OTHER");
  RLOCK();
  FIELDPUT("NAME", "Saved");
  disk_.free_space = 0;
  EXPECT_EQ(raised_error(DBCLOSEALL).subCode, sub_code::kDiskFull);
  DBUSEAREA("people");
  EXPECT_EQ(text_of("NAME"), "Saved");
}

}  // namespace
}  // namespace voltarix::test
