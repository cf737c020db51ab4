// Copies of the system in other Wine sessions, as on other machines that share the folder: Wine keeps share
// modes within a session, so these copies must be seen by other means.

#include <gmock/gmock.h>

#include <algorithm>
#include <string_view>

#include "library/core/user_context.h"
#include "library/core/work_folder.h"
#include "library/data/pack.h"
#include "library/data/shared_access.h"
#include "library/data/table_files.h"
#include "system/file_system.h"
#include "tests/library/data/items_table.h"
#include "tests/library/data/table_peer.h"
#include "tests/support/host_shell.h"
#include "tests/support/other_session.h"
#include "tests/support/raised_error.h"
#include "tests/support/script.h"

namespace voltarix::test {
namespace {

using ::testing::IsEmpty;

using OtherSessions = WithItemsTable;

TEST_F(OtherSessions, APackWaitsForACopyThatHoldsTheTableAndKeepsWhatThatCopyAppended) {
  DBOPEN("ITEMS", {.lShared = true});
  // Deletes C, so the pack has something to drop.
  DBDEL();
  DBCLOSE();
  OtherSession peer("table_peer.exe", {"open", "+OPENED", "?GO", "append", "+APPENDED"});
  ASSERT_TRUE(wait_for_signal("OPENED"));
  // Share modes do not reach across sessions, so the answer has to come from another sign of the
  // peer's open.
  EXPECT_TRUE(NETUSED("ITEMS"));

  {
    Script script;
    // The peer appends only after the pack has begun to wait, so the append falls between the
    // pack's start and its copying.
    script.when([] { return wait_box_shows("Attenzione", "Spegnere tutti i terminali..."); },
                [] { put_file("GO", ""); });
    __MPACK("ITEMS");
  }
  // If the box never showed, the peer would still be waiting for GO and peer.wait() below would
  // hang.
  if (!file_exists("GO")) put_file("GO", "");
  EXPECT_TRUE(wait_for_signal("APPENDED"));
  peer.wait();

  DBOPEN("ITEMS", {.lShared = true});
  // Four records, less the deleted C, plus the peer's one. Its blank name is the space at the end
  // of "ADB ".
  EXPECT_EQ(LASTREC(), 4);
  EXPECT_EQ(names(), "ADB ");
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_F(OtherSessions, AnExclusiveCopyIsWaitedForAndItsTableIsNeitherErasedNorMovedNorWrittenOver) {
  put_file("OTHER.DBF", "other");
  OtherSession peer("table_peer.exe", {"open-exclusive", "+HELD", "?RELEASE", "+RELEASED"});
  ASSERT_TRUE(wait_for_signal("HELD"));

  // While the peer holds the table, each call that would erase, move, replace or empty it has to
  // fail without waiting. Only the DBOPEN further down waits.
  EXPECT_TRUE(NETUSED("ITEMS"));
  EXPECT_FALSE(DELETETABLE("ITEMS.DBF"));
  EXPECT_FALSE(MOVETABLE("ITEMS.DBF", "MOVED.DBF"));
  EXPECT_FALSE(COPYTABLE("OTHER.DBF", "ITEMS.DBF"));
  EXPECT_FALSE(FRENAME("ITEMS.DBF", "MOVED.DBF"));
  EXPECT_EQ(raised_error([] { DBCREATE("ITEMS", {{"CODE", 'N', 5}}); }).osCode, ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(FCREATE("ITEMS.DBF"));
  {
    Script script;
    script.when([] { return wait_box_shows("Attendere", "E' in corso un'operazione di sistema..."); },
                [] { put_file("RELEASE", ""); });
    DBOPEN("ITEMS", {.lShared = true});
  }
  EXPECT_EQ(names(), "CADB");
  EXPECT_TRUE(wait_for_signal("RELEASED"));
  peer.wait();
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

/// The name under which a program of another Wine session finds a file of ours.
std::string name_in_other_session(const std::string& file) {
  // host_path gives the path quoted for the shell. The first and last characters are dropped and
  // the drive put in front, so '/tmp/a/X.DBF' becomes Z:\tmp\a\X.DBF.
  std::string name = host_path(file);
  name = "Z:" + name.substr(1, name.size() - 2);
  std::ranges::replace(name, '/', '\\');
  return name;
}

TEST_F(OtherSessions, TheHeldFileOfAWorkFolderIsNotErasedByACopyInAnotherSession) {
  WorkFolder folder = create_work_folder();
  const std::string held = folder.path + kHeldFileName;
  // The leading minus tells the peer to erase the file. TRIED comes afterwards, so the attempt is
  // over when the check runs.
  OtherSession peer("table_peer.exe", {"-" + name_in_other_session(held), "+TRIED"});
  ASSERT_TRUE(wait_for_signal("TRIED"));
  peer.wait();
  EXPECT_TRUE(file_exists(held));

  // The counterpart: once the handle is closed the file can be erased, so it was the handle that
  // protected it.
  folder.held_file.reset();
  EXPECT_TRUE(FERASE(held));
  // The folder's path ends in a separator, which is cut off here.
  EXPECT_TRUE(REMOVEDIR(folder.path.substr(0, folder.path.size() - 1)));
}

TEST_F(OtherSessions, AFileJustCreatedIsNotEmptiedByACopyInAnotherSessionThatCreatesItToo) {
  // The handle stays open to the end, since the file is protected while its creator holds it.
  const OwnedHandle created = FCREATE("FIRST.TXT");
  ASSERT_TRUE(created);
  constexpr std::string_view kWritten = "written by the first copy";
  DWORD count = 0;
  ASSERT_TRUE(
      WriteFile(created.get(), kWritten.data(), static_cast<DWORD>(kWritten.size()), &count, nullptr));

  // The peer makes its signal files by creating them, so a signal called FIRST.TXT is an attempt
  // to create the same file.
  OtherSession peer("table_peer.exe", {"+FIRST.TXT", "+TRIED"});
  ASSERT_TRUE(wait_for_signal("TRIED"));
  peer.wait();
  LARGE_INTEGER size{};
  ASSERT_TRUE(GetFileSizeEx(created.get(), &size));
  EXPECT_EQ(size.QuadPart, static_cast<LONGLONG>(kWritten.size()));
}

TEST_F(OtherSessions, AnExclusiveOpenFailsWhileACopyHoldsTheTableAndWorksOnceThatCopyIsKilled) {
  OtherSession peer("table_peer.exe", {"open", "+OPENED", "?NEVER"});
  ASSERT_TRUE(wait_for_signal("OPENED"));
  for (const bool read_only : {false, true}) {
    // Unlike DBOPEN, this does not wait: it leaves the area unused and sets NETERR. Asking for
    // read-only access is still an exclusive open, so it fails too.
    DBUSEAREA("ITEMS", {.lReadOnly = read_only});
    EXPECT_FALSE(USED());
    EXPECT_TRUE(NETERR());
  }

  // A killed program cannot tidy up, so its hold on the table must end with the process.
  peer.kill();
  EXPECT_FALSE(NETUSED("ITEMS"));
  DBUSEAREA("ITEMS");
  EXPECT_TRUE(USED());
}

}  // namespace
}  // namespace voltarix::test
