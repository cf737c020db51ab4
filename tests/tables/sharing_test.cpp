// Two work areas on one table have their own files, caches and locks, as two processes would.

#include "runtime/memory_variables.h"
#include "tests/tables/table_fixture.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;

// The selected area and OTHER hold the same table open, shared, with the tag NAME in use. A test
// acts in the first and reaches the second through the helpers, which return to the first when
// their SelectedArea goes out of scope.
class Sharing : public TableTest {
 protected:
  Sharing() {
    start_with({"Anna", "Bruno", "Carla"});
    ORDCREATE("people", {.cTag = "NAME", .cKey = "NAME"});
    open_other("people");
  }

  template <typename Work>
  static auto other(Work work) {
    const SelectedArea area("OTHER");
    return work();
  }

  // Moves OTHER to the record and drops its locks again, so a successful try does not stand in the
  // way of the next one.
  static bool other_can_lock(int record) {
    const SelectedArea area("OTHER");
    DBGOTO(record);
    const bool locked = RLOCK();
    DBUNLOCK();
    return locked;
  }

  // The change is made under a record lock that is gone on return. A failed lock leaves the record
  // as it was.
  static void other_changes(int record, const std::function<void()>& change) {
    const SelectedArea area("OTHER");
    DBGOTO(record);
    ASSERT_TRUE(RLOCK());
    change();
    DBUNLOCK();
  }
};

TEST_F(Sharing, AWriteNeedsTheLockOfThatVeryRecord) {
  EXPECT_EQ(raised_error([] { FIELDPUT("NAME", "x"); }).genCode, gen_code::kUnlocked);
  ASSERT_TRUE(RLOCK());
  // The lock stays behind on record 1.
  DBSKIP();
  EXPECT_EQ(raised_error(DBDELETE).genCode, gen_code::kUnlocked);
  // Two steps from Bruno lead past Carla to the end of the table, where there is no record to
  // lock.
  DBSKIP(2);
  EXPECT_TRUE(RLOCK()) << "a wait for this lock must end";
}

TEST_F(Sharing, LocksKeepOthersOut) {
  RLOCK();
  EXPECT_FALSE(other_can_lock(1));
  EXPECT_FALSE(other(FLOCK));
  DBAPPEND();
  // Appending gave up the lock on record 1 and took one on the new record 4.
  EXPECT_TRUE(other_can_lock(1));
  EXPECT_FALSE(other_can_lock(4));

  ASSERT_TRUE(FLOCK());
  ASSERT_TRUE(RLOCK());
  EXPECT_FALSE(other_can_lock(2)) << "the file lock stays";
  DBCLOSEAREA();
  EXPECT_TRUE(other(FLOCK));
}

TEST_F(Sharing, ConflictsOnOpeningAndAppendingMayFailQuietly) {
  std::vector<std::pair<int, int>> told;
  // Where the error allows a default, returning false lets the command give up quietly, with
  // NETERR() as the sign of it. The other errors end in Break.
  const ScopedErrorHandler handler([&](const Error& error) {
    if (!error.canDefault) throw Break();
    told.emplace_back(error.genCode, error.osCode);
    NETERR(true);
    return false;
  });
  other(FLOCK);
  DBAPPEND();
  EXPECT_TRUE(NETERR());
  EXPECT_EQ(LASTREC(), 3);
  other(DBUNLOCK);
  DBAPPEND();
  EXPECT_FALSE(NETERR());

  // An exclusive opening fails while OTHER has the table open. The area's former table is closed
  // by then, so nothing is in use. 32 is the sharing violation of Windows.
  DBUSEAREA("people");
  EXPECT_FALSE(USED());
  DBUSEAREA("people", {.lShared = true});
  EXPECT_FALSE(NETERR());
  EXPECT_THAT(told, ElementsAre(std::pair(gen_code::kAppendLock, 0), std::pair(gen_code::kOpen, 32)));

  const auto held = disk_.open("HELD.CDX", {.creation = Creation::kAlways});
  EXPECT_THROW(ORDLISTADD("held"), Break) << "going on without the bag would leave it stale";
}

TEST_F(Sharing, LockingReadsTheRecordAgain) {
  for (const auto lock : {RLOCK, FLOCK}) {
    const double seen = FIELDGET("AMOUNT").number();
    // The first area has already read the amount, so a kept copy would show here: the first pass
    // goes from 1 to 11, the second from 11 to 21.
    other_changes(1, [&] { FIELDPUT("AMOUNT", seen + 10); });
    ASSERT_TRUE(lock());
    EXPECT_EQ(FIELDGET("AMOUNT"), seen + 10);
    DBUNLOCK();
  }
}

TEST_F(Sharing, TheCurrentRowFollowsWhatOthersDoToIt) {
  EXPECT_EQ(ORDKEYNO(), 1);
  // "Bz" sorts between Bruno and Carla, so record 1 becomes the second key and the next skip
  // reaches Carla.
  other_changes(1, [] { FIELDPUT("NAME", "Bz"); });
  EXPECT_EQ(ORDKEYNO(), 2);
  DBSKIP();
  EXPECT_EQ(text_of("NAME"), "Carla");

  other_changes(3, DBDELETE);
  EXPECT_EQ(ORDKEYCOUNT(), 2);
  // The deleted record has no place among the visible keys, yet it stays the current one.
  EXPECT_EQ(ORDKEYNO(), 0);
  EXPECT_TRUE(DELETED());
}

TEST_F(Sharing, ATagAddedOrRebuiltByAnotherIsKeptUpToo) {
  other([] {
    ORDCREATE("people", {.cTag = "NAME", .cKey = "SUBSTR(NAME, 2)"});
    ORDCREATE("people", {.cTag = "DOWN", .cKey = "-AMOUNT"});
  });
  RLOCK();
  FIELDPUT("AMOUNT", 9);
  add_people({"Zaa"});
  // By the second letter on, the keys are "aa", "arla", "nna" and "runo". OTHER stands on DOWN,
  // where the amounts run 9, 4, 3, 2.
  EXPECT_THAT(visited_records(), ElementsAre(4, 3, 1, 2));
  EXPECT_THAT(other(visited_records), ElementsAre(1, 4, 3, 2));
}

// The handler shows a message box. Others must not wait for it, and the windows behind it go on painting.
TEST_F(Sharing, TheErrorHandlerRunsWithNoFileGuardedAndTheAreaFitForUse) {
  set_variable("BAD", 0);
  // NOWHERE does not exist, so evaluating the key fails for an amount of 77 or for the record
  // numbered BAD; 0 matches no record.
  ORDCREATE("people", {.cTag = "ODD", .cKey = "IF(AMOUNT = 77 .OR. RECNO() = BAD, NOWHERE, NAME)"});
  // Removes the causes first, or its own append would fail as well. Then OTHER appends and the
  // failing area moves, which needs the files free and the area in order while the error is still
  // being handled.
  const ScopedErrorHandler handler([&](const Error&) -> Value {
    disk_.free_space.reset();
    set_variable("BAD", 0);
    other([] { add_people({"Dora"}); });
    DBGOTOP();
    EXPECT_EQ(text_of("NAME"), "Anna");
    throw Break();
  });
  const std::pair<const char*, std::function<void()>> failures[] = {
      {"a full disk",
       [&] {
         disk_.free_space = 0;
         DBAPPEND();
       }},
      {"the key of a changed record",
       [] {
         RLOCK();
         FIELDPUT("AMOUNT", 77);
         DBCOMMIT();
       }},
      {"the key of a new record",
       [] {
         // The number that the new record is about to get.
         set_variable("BAD", LASTREC() + 1);
         DBAPPEND();
       }},
      {"a key in a build", [] { ORDCREATE("people", {.cKey = "IF(RECNO() = 2, NOWHERE, NAME)"}); }},
      {"a command in a build's condition",
       [] {
         const auto faulty = [] { return FIELDGET("NOWHERE").logical(); };
         ORDCREATE("people", {.cKey = "NAME", .conditions = {.bFor = faulty}});
       }},
  };
  for (const auto& [what, fail] : failures) {
    const int records = LASTREC();
    EXPECT_THROW(fail(), Break) << what;
    // The one new record is Dora from the handler; the command that failed has left none.
    EXPECT_EQ(LASTREC(), records + 1) << what;
  }
  release_variables("BAD");
}

TEST_F(Sharing, BrowsingAnUnchangedTableTakesNoLockAndFewReads) {
  add_people(std::vector<std::string>(3000, "Filler"));
  ORDKEYGOTO(100);
  // AMOUNT is not part of the key, so the key numbers stay, but the first area has another's
  // change to notice. The counters start after it.
  other_changes(1, [] { FIELDPUT("AMOUNT", 9); });
  disk_.reads = disk_.locks = 0;
  for (int row = 101; row <= 200; ++row) {
    DBSKIP();
    ASSERT_EQ(ORDKEYNO(), row);
    ASSERT_EQ(ORDKEYCOUNT(), 3003);
    FIELDGET("NAME");
  }
  EXPECT_EQ(disk_.locks, 0U);
  // Six reads for each of the 100 rows, and one more.
  EXPECT_LE(disk_.reads, 601U);
}

}  // namespace
}  // namespace voltarix::test
