// Writes that fail, disks that fill up, and files that are damaged.

#include <algorithm>

#include "runtime/expression.h"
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

/// A table of one field NAME C(4) holding "Anna", as a program of another version may have written it.
std::string table_of_version(char version) {
  std::string bytes("\x03\x7e\x0c\x1e\x01\0\0\0\x41\0\x05\0", 12);
  bytes.resize(32, '\0');
  bytes[0] = version;
  bytes += std::string("NAME\0\0\0\0\0\0\0C\0\0\0\0\x04", 17);
  bytes.resize(64, '\0');
  return bytes + "\x0d Anna\x1a";
}

TEST_F(Damage, IsNotClaimedForIntactFilesOfFormatsThatAreNotRead) {
  const auto open_people = [] {
    DBUSEAREA("people");
    ORDLISTADD("people");
    visited_texts("NAME");
  };
  for (const char version : {'\x02', '\x04', '\x31', '\x32', '\x43', '\x63', '\x7b', '\x83', '\x8b', '\x8c',
                             '\xcb', '\xe5', '\xfb'}) {
    disk_.bytes("PEOPLE.DBF") = table_of_version(version);
    const Error error = raised_error(open_people);
    EXPECT_EQ(error.genCode, gen_code::kUnsupported) << static_cast<int>(version);
    EXPECT_EQ(error.fileName, "PEOPLE.DBF");
    DBCLOSEAREA();
  }
  disk_.bytes("PEOPLE.DBF") = table_of_version('\x77');
  EXPECT_EQ(raised_error(open_people).genCode, gen_code::kCorruption);
  disk_.bytes("PEOPLE.DBF") = table_of_version('\x03');
  DBUSEAREA("people");
  EXPECT_THAT(visited_texts("NAME"), testing::ElementsAre("Anna"));
  DBCLOSEAREA();
  // Decimals on a text field whose record length holds together without them are read past, as before.
  disk_.bytes("PEOPLE.DBF")[49] = '\x01';
  DBUSEAREA("people");
  EXPECT_THAT(visited_texts("NAME"), testing::ElementsAre("Anna"));
  DBCLOSEAREA();

  // A header that ends where the first field would begin, and a record of the deletion mark alone.
  const std::string no_fields("\x03\x7e\x0c\x1e\0\0\0\0\x21\0\x01\0", 12);
  disk_.bytes("PEOPLE.DBF") = no_fields + std::string(20, '\0') + "\x0d\x1a";
  EXPECT_EQ(raised_error(open_people).genCode, gen_code::kUnsupported);
  disk_.bytes("PEOPLE.DBF")[10] = '\x02';
  EXPECT_EQ(raised_error(open_people).genCode, gen_code::kCorruption);
  DBCLOSEAREA();

  // The field of type "0" in which another program flags the null values of the others, with the 263 bytes
  // that follow the fields in version 0x30. Of a type below "0" the field is damage.
  for (const auto& [type, fault] :
       {std::pair{'0', gen_code::kUnsupported}, {'\x01', gen_code::kCorruption}}) {
    std::string flagged("\x30\x7e\x0c\x1e\x01\0\0\0\x68\x01\x06\0", 12);
    flagged.resize(32, '\0');
    flagged += std::string("NAME\0\0\0\0\0\0\0C\0\0\0\0\x04", 17);
    flagged.resize(64, '\0');
    flagged += std::string("_NULLFLAGS\0", 11) + type + std::string("\0\0\0\0\x01\0\x05", 7);
    flagged.resize(96, '\0');
    flagged += '\x0d';
    flagged.resize(360, '\0');
    disk_.bytes("PEOPLE.DBF") = flagged + " Anna" + '\0' + '\x1a';
    EXPECT_EQ(raised_error(open_people).genCode, fault) << static_cast<int>(type);
    DBCLOSEAREA();
  }

  // Another program keeps a key of integers in 4 bytes; this engine builds number keys of 8.
  start_with({"Anna", "Bruno"});
  ORDCREATE("people", {.cKey = "AMOUNT"});
  DBCLOSEAREA();
  std::string& bag = disk_.bytes("PEOPLE.CDX");
  const std::size_t key_length = bag.find(std::string("AMOUNT\0", 7)) - 512 + 12;
  for (const auto& [width, fault] :
       {std::pair{'\x04', gen_code::kUnsupported}, {'\x05', gen_code::kCorruption}}) {
    bag[key_length] = width;
    const Error error = raised_error(open_people);
    EXPECT_EQ(error.genCode, fault) << static_cast<int>(width);
    EXPECT_EQ(error.fileName, "PEOPLE.CDX");
    DBCLOSEAREA();
  }
}

TEST_F(Damage, IsNotClaimedForIntactMemosOfOtherKinds) {
  start_with({"Anna"});
  RLOCK();
  FIELDPUT("NOTES", "a picture");
  DBCLOSEAREA();
  // Each way of reading a memo, in a table opened afresh.
  const std::pair<const char*, std::function<void()>> roads[] = {
      {"value", [] { FIELDGET("NOTES"); }},
      {"copy", [] { __DBCOPY("copy"); }},
      {"expression", [] { Expression("MEMOLINE(NOTES, 20, 1)").evaluate(); }},
      {"order", [] { ORDCREATE("people", {.cKey = "LEFT(NOTES, 10)"}); }},
  };
  // The first memo's block begins after the header: its kind, then its length, both big-endian.
  const struct {
    std::string kind;
    std::string length;
    int code;
    std::string description;
  } cases[] = {
      {{"\0\0\0\0", 4}, {"\0\0\0\x09", 4}, gen_code::kUnsupported, "File format not supported"},
      {{"\0\0\0\x02", 4}, {"\0\0\0\x09", 4}, gen_code::kUnsupported, "File format not supported"},
      // A picture to the last byte of the file, and one that runs past it.
      {{"\0\0\0\0", 4}, {"\0\0\0\x38", 4}, gen_code::kUnsupported, "File format not supported"},
      {{"\0\0\0\0", 4}, {"\0\0\0\x39", 4}, gen_code::kCorruption, "Damaged file"},
      // Zeros, where a memo was to be written.
      {{"\0\0\0\0", 4}, {"\0\0\0\0", 4}, gen_code::kCorruption, "Damaged file"},
      {{"\0\0\0\x02", 4}, {"\0\0\0\0", 4}, gen_code::kCorruption, "Damaged file"},
      {{"\0\0\0\x03", 4}, {"\0\0\0\x09", 4}, gen_code::kCorruption, "Damaged file"},
      {{"\x01\0\0\0", 4}, {"\0\0\0\x09", 4}, gen_code::kCorruption, "Damaged file"},
  };
  ASSERT_EQ(disk_.bytes("PEOPLE.FPT").size(), 512U + 64U);
  for (const auto& [kind, length, code, description] : cases) {
    const ScopedValue intact(disk_.bytes("PEOPLE.FPT"));
    disk_.bytes("PEOPLE.FPT").replace(512, 8, kind + length);
    for (const auto& [road, read] : roads) {
      const Error error = raised_error([&read = read] {
        DBUSEAREA("people");
        read();
      });
      EXPECT_EQ(error.genCode, code) << road << ' ' << static_cast<int>(kind[3]);
      EXPECT_EQ(error.description, description) << road;
      EXPECT_EQ(error.fileName, "PEOPLE.FPT") << road;
      // The area is still fit for other commands.
      EXPECT_EQ(text_of("NAME"), "Anna") << road;
      EXPECT_FALSE(disk_.exists("COPY.DBF")) << road;
      DBCLOSEAREA();
    }
  }
  DBUSEAREA("people");
  EXPECT_EQ(FIELDGET("NOTES").text(), "a picture");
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
