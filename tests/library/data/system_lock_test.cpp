/*
 * Exercises a lock that programs share through the one record of the table NET, mostly by running
 * table_peer processes in the same folder as the test. Where the lock must really be taken,
 * SCREATE makes the table and SETUSER gives a user context before SLOCK. Signal files and the busy
 * box keep the processes in step.
 */
#include "library/data/system_lock.h"

#include <gmock/gmock.h>

#include "library/core/disks.h"
#include "library/core/user_context.h"
#include "library/data/shared_access.h"
#include "tests/library/data/items_table.h"
#include "tests/library/data/table_peer.h"
#include "tests/support/host_shell.h"
#include "tests/support/shared_lock_table.h"

namespace voltarix::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using SystemLock = WithItemsTable;

// SLOCK opens the table in the work area kLastWorkArea, so an alias there means that it is open.
bool holds_lock_table() { return !ALIAS(kLastWorkArea).empty(); }

TEST_F(SystemLock, ProgramsThatCreateTheTableAtOnceEndWithOneOfOneRecord) {
  run_four_peers_at_once("create-lock-table");

  EXPECT_EQ(DIRECTORY("NET*").size(), 1U);
  DBUSEAREA("NET.");
  EXPECT_THAT(DBSTRUCT(), ElementsAre(Field{"LOCK", 'C', 1, 0}));
  EXPECT_EQ(LASTREC(), 1);
}

// EXPECT_THROW goes on after a failure, so the folder becomes writable again in either case.
TEST_F(SystemLock, AProgramThatCannotCreateTheTableEnds) {
  host_shell("chmod a-w .");
  EXPECT_THROW(SCREATE(), Quit);
  host_shell("chmod u+w .");
  EXPECT_EQ(boxes.count(), 1U);
}

TEST_F(SystemLock, WithoutAUserContextNothingIsOpened) {
  SLOCK();
  EXPECT_FALSE(holds_lock_table());
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

// Two SLOCKs are undone by one SUNLOCK: if they nested, the peer would go on waiting. The busy box
// proves that the peer was blocked before the unlock.
TEST_F(SystemLock, ExcludesAnotherProgramUntilOneUnlock) {
  SCREATE();
  SETUSER("ANNA");
  DBOPEN("ITEMS");
  SLOCK();
  SLOCK();
  EXPECT_EQ(ALIAS(), "ITEMS");

  ChildProcess peer = start_peer("log-in take-system-lock");
  ASSERT_TRUE(wait_for_busy_box());
  SUNLOCK();
  EXPECT_EQ(peer.wait(), 0U);
  EXPECT_EQ(ALIAS(), "ITEMS");
}

// Nobody creates the file NEVER, so the holder still has the lock when it is killed.
TEST_F(SystemLock, IsFreeAfterItsHolderIsKilled) {
  SCREATE();
  ChildProcess holder = start_peer("log-in take-system-lock +HELD ?NEVER");
  ASSERT_TRUE(wait_for_signal("HELD"));
  DBUSEAREA("NET.", {.lShared = true});
  ASSERT_FALSE(RLOCK());

  holder.kill();
  EXPECT_EQ(start_peer("log-in take-system-lock").wait(), 0U);
}

TEST_F(SystemLock, TheSharedTableTakesThePlaceOfTheLocalOne) {
  SCREATE();
  // The bytes are read before the local table is erased.
  const SharedLockTable shared(file_bytes("NET"));
  ASSERT_TRUE(FERASE("NET"));
  SCREATE();
  EXPECT_FALSE(file_exists("NET"));

  SETUSER("ANNA");
  SLOCK();
  DBUSEAREA("C:\\VUKO\\NET.", {.cAlias = "PROBE", .lShared = true});
  EXPECT_FALSE(RLOCK());
  DBCLOSEALL();
}

// Each SLOCK is followed by a call that shows a message. The count of 3 proves that the check in
// while_shown ran for each of them.
TEST_F(SystemLock, IsNeverHeldUnderAMessage) {
  SCREATE();
  SETUSER("ANNA");
  boxes.while_shown = [](const ShownMessage& message) { EXPECT_FALSE(holds_lock_table()) << message.text; };

  SLOCK();
  ISREADY("Q:");
  SLOCK();
  EXPECT_THROW(DBOPEN("MISSING"), Break);
  SLOCK();
  boxes.answer_next_with(IDCANCEL);
  EXPECT_THROW(raise_error({.genCode = gen_code::kArgument}), Quit);
  EXPECT_EQ(boxes.count(), 3U);
}

// SCREATE is not called, so the first SLOCK meets no file and the second meets bytes that are no
// table.
TEST_F(SystemLock, AMissingOrDamagedTableBreaksWithTheSelectedAreaKept) {
  SETUSER("ANNA");
  DBSELECTAREA(3);
  EXPECT_THROW(SLOCK(), Break);
  put_file("NET", "not a table");
  EXPECT_THROW(SLOCK(), Break);
  EXPECT_EQ(SELECT(), 3);
  EXPECT_FALSE(holds_lock_table());
}

}  // namespace
}  // namespace voltarix::test
