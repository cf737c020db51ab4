/*
 * Packs a small table that holds deleted records and checks what is left when the pack succeeds,
 * fails, or is cut off partway. The fixture runs its tests once for each way of putting the packed
 * files in place, by renaming and by copying. Trouble is brought in through a WatchedStorage
 * callback, which is told of storage steps and may throw, start another program or wait; separate
 * peer processes stand for programs that are killed. The tests then compare the bytes in the
 * current folder and read the table again, and that opening is also what repairs a pack cut short.
 * The last tests lay out the files of such a pack by hand and put links among them.
 */
#include "library/data/pack.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>

#include "library/core/lifecycle.h"
#include "library/core/user_context.h"
#include "library/data/shared_access.h"
#include "library/data/system_lock.h"
#include "library/data/table_files.h"
#include "runtime/text.h"
#include "tables/replacement.h"
#include "tests/library/data/table_peer.h"
#include "tests/library/data/watched_storage.h"
#include "tests/support/folder_link.h"
#include "tests/support/host_shell.h"
#include "tests/support/memory_storage.h"
#include "tests/support/message_boxes.h"
#include "tests/support/other_session.h"
#include "tests/support/raised_error.h"
#include "tests/support/shared_lock_table.h"
#include "tests/support/started_library.h"
#include "win32/table_storage.h"

namespace voltarix::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Key;
using ::testing::Not;

// Base name of the pack's temporary copy, to which the tests add .DBF or .DBT. The parentheses
// matter: with braces the string would hold two characters instead of eight.
const std::string kCopy(8, '\177');
// What live_records gives for ITEMS both before and after a pack, since it leaves out deleted
// records. Only record_count tells the two states apart: 4 before, 2 after.
constexpr const char* kLive = "B=memo of B;D=memo of D;";

/// A and C are deleted, so that the packed memos of B and D lie where others lay.
void create_items(const std::string& name = "ITEMS") {
  DBCREATE(name, {{"NAME", 'C', 1}, {"NOTES", 'M', 10}});
  DBOPEN(name);
  for (const std::string letter : {"A", "B", "C", "D"}) {
    DBAPPEND();
    FIELDPUT("NAME", letter);
    FIELDPUT("NOTES", "memo of " + letter);
    // This only marks the record just appended. It still counts in LASTREC until a pack drops it.
    if (letter == "A" || letter == "C") DBDELETE();
  }
  DBCLOSE();
}

// Joins NAME and NOTES of the records that are not deleted. Reading NOTES goes through the memo
// file, so a table paired with the wrong memo shows up here as well as a lost record. The open
// also sets off the repair of a pack cut short, so a test that wants to see the leftovers must
// look before calling this.
std::string live_records(const std::string& name = "ITEMS") {
  std::string rows;
  for (DBOPEN(name, {.lShared = true}); !DBEOF(); DBSKIP()) {
    rows += FIELDGET("NAME").text() + "=" + FIELDGET("NOTES").text() + ";";
  }
  DBCLOSE();
  return rows;
}

// LASTREC counts deleted records too, which is how the tests see whether a pack took effect. The
// open is exclusive, so nobody else may hold the table.
int record_count(const std::string& name = "ITEMS") {
  DBOPEN(name);
  const int count = LASTREC();
  DBCLOSE();
  return count;
}

// Two of these maps are equal only if names and bytes both agree, so one comparison finds added,
// missing and changed files. The map sorts by name, which lets the tests list the keys in a fixed
// order.
std::map<std::string, std::string> folder_content() {
  std::map<std::string, std::string> files;
  for (const DirectoryEntry& file : DIRECTORY("*.*")) files[file.name] = file_bytes(file.name);
  return files;
}

// Looks at the last part of the path alone, because a watched path may have a folder in front. It
// holds for the copied table and for its memo.
bool is_copy(const std::string& path) { return file_name_part(path).starts_with(kCopy); }

/// Runs `work` as a program that dies before its step number `last`. False when it ends sooner.
bool dies_in(const std::function<void()>& work, int last) {
  int step = 0;
  const WatchedStorage watched([&](const std::string&, const std::string& path) {
    // The comparison is >= and not ==, because a dead program does nothing more: its cleaning up
    // must fail too. With last = 3, steps 1 and 2 go through, and step 3 and those after it throw.
    if (++step >= last) throw TableError(Fault::kWrite, path);
  });
  try {
    raised_error(work);
  } catch (const Break&) {
    // A Break is expected only as the outcome of a step that was made to fail. One that comes
    // earlier is a real error in the work.
    EXPECT_GE(step, last);
  }
  // The watch is still in place here, so after the "death" closing the table cannot get a watched
  // step through either.
  DBCLOSE();
  // Callers raise `last` by one until this is false, so the work has then been cut off once at
  // each of its steps.
  return step >= last;
}

// Gives each test the table ITEMS in a started library, with message boxes answered and counted.
// The parameter says by which way the packed files are to reach their names.
class Pack : public ::testing::TestWithParam<Replacing> {
 protected:
  Pack() {
    // The copying case runs with a SharedLockTable built from the bytes of a NET file. These are
    // read before NET is erased, and NET must go because the tests list the exact files of the
    // folder.
    if (GetParam() == Replacing::kByCopying) {
      SCREATE();
      shared_lock_table.emplace(file_bytes("NET"));
      FERASE("NET");
    }
    create_items();
  }

  // Declared first and so destroyed last: the boxes and the lock table go while the library is
  // still up.
  StartedLibrary library;
  MessageBoxAnswerer boxes;
  // Empty when renaming. It is optional because its content exists only once the constructor's
  // body has run SCREATE.
  std::optional<SharedLockTable> shared_lock_table;
};

// With an empty prefix the tests are named like Pack.SomeTest/Copying.
INSTANTIATE_TEST_SUITE_P(, Pack, ::testing::Values(Replacing::kByRenaming, Replacing::kByCopying),
                         [](const auto& how) {
                           return how.param == Replacing::kByCopying ? "Copying" : "Renaming";
                         });

TEST_P(Pack, KeepsTheLiveRecordsAndLeavesNothingElse) {
  // No real order bag. The pack has to leave it byte for byte as it is, and neither rebuild nor
  // erase it.
  put_file("ITEMS.NTX", "bag");
  const std::size_t old_memo_size = file_bytes("ITEMS.DBT").size();
  // A second name for the same file, made before the pack, shows afterwards whether ITEMS.DBF was
  // replaced or written over.
  ASSERT_TRUE(CreateHardLinkA("LINK", "ITEMS.DBF", nullptr));

  __MPACK("items");
  EXPECT_FALSE(USED());
  EXPECT_EQ(record_count(), 2);
  EXPECT_EQ(live_records(), kLive);
  // The memos of A and C are gone from the file, not just out of reach.
  EXPECT_LT(file_bytes("ITEMS.DBT").size(), old_memo_size);
  EXPECT_EQ(file_bytes("ITEMS.NTX"), "bag");
  EXPECT_THAT(folder_content(),
              ElementsAre(Key("ITEMS.DBF"), Key("ITEMS.DBT"), Key("ITEMS.NTX"), Key("LINK")));
  // Renaming puts a new file under ITEMS.DBF, and LINK keeps the old one with four records.
  // Copying writes into the file that both names share, so LINK shows the packed bytes.
  const bool is_same_file = file_bytes("LINK") == file_bytes("ITEMS.DBF");
  EXPECT_EQ(is_same_file, GetParam() == Replacing::kByCopying);
}

TEST_P(Pack, ALinkUnderTheNameOfTheCopyIsNeitherWrittenNorErased) {
  for (const std::string extension : {".DBF", ".DBT"}) {
    // Without its dot the extension names the target, so ".DBF" gives OUTSIDE\DBF.
    const LinkTarget target("OUTSIDE\\" + extension.substr(1));
    make_file_link(kCopy + extension, target.path());
    EXPECT_THROW(__MPACK("ITEMS"), Break);
    EXPECT_EQ(target.state(), target.first);
    // The host's rm takes away the link itself and leaves its target, so the next round meets one
    // obstacle only.
    host_shell("rm " + host_path(kCopy + extension));
  }
  // Here there is no target whose state could change. Following the link when creating the copy
  // would make OUTSIDE\MISSING appear.
  make_dangling_link(kCopy + ".DBF", "OUTSIDE\\MISSING");
  EXPECT_THROW(__MPACK("ITEMS"), Break);
  EXPECT_FALSE(file_exists("OUTSIDE\\MISSING"));
  // Four records show that none of the refused packs took effect; kLive alone would look the same
  // after a pack.
  EXPECT_EQ(record_count(), 4);
  EXPECT_EQ(live_records(), kLive);
  const auto refused = [](const std::string& extension) {
    return "Impossibile accedere al file " + UPPER(current_folder() + "\\" + kCopy + extension) + ".";
  };
  EXPECT_THAT(boxes.texts(), ElementsAre(refused(".DBF"), refused(".DBT"), refused(".DBF")));
}

TEST_P(Pack, ATableOrMemoThatIsALinkStaysOneAndWhatItLeadsToIsPacked) {
  CREATEDIR("OUTSIDE");
  // Table and memo are separate files, so each is tried as a link alone and then both together.
  const std::vector<std::vector<std::string>> cases = {{".DBF"}, {".DBT"}, {".DBF", ".DBT"}};
  for (const std::vector<std::string>& linked : cases) {
    SCOPED_TRACE(linked.size() == 2 ? "both" : linked.front());
    create_items();
    for (const std::string& extension : linked) {
      // The real file moves out first, and a link then takes its name. The pack must reach the
      // file through the link without putting a plain file in the link's place.
      ASSERT_TRUE(MoveFileA(("ITEMS" + extension).c_str(), ("OUTSIDE\\ITEMS" + extension).c_str()));
      make_file_link("ITEMS" + extension, "OUTSIDE\\ITEMS" + extension);
    }

    __MPACK("ITEMS");
    for (const std::string& extension : linked) {
      ASSERT_TRUE(file_exists("OUTSIDE\\ITEMS" + extension));
      // The shell prints the word only if the name is itself a link; a plain file with the right
      // content would give an empty answer.
      EXPECT_EQ(host_shell("test -L " + host_path("ITEMS" + extension) + " && echo link"), "link\n");
    }
    EXPECT_EQ(record_count(), 2);
    EXPECT_EQ(live_records(), kLive);
    EXPECT_THAT(folder_content(), ElementsAre(Key("ITEMS.DBF"), Key("ITEMS.DBT")));
    EXPECT_THAT(boxes.texts(), IsEmpty());
    for (const std::string& extension : linked) {
      // First the link, then the file behind it. Otherwise the next create_items would start with
      // a link in place of a plain file.
      host_shell("rm " + host_path("ITEMS" + extension));
      FERASE("OUTSIDE\\ITEMS" + extension);
    }
  }
}

TEST_P(Pack, OldFilesThatCannotBeErasedAreShownAndTheNextPackTakesThemAway) {
  {
    const WatchedStorage watched([](const std::string& action, const std::string& path) {
      // Only the erasing of the old files fails. The packed table is in its place by then, so the
      // Break reports leftovers and not a lost pack.
      if (action == "erase" && path.find(".PREPACK") != std::string::npos)
        throw TableError(Fault::kWrite, path);
    });
    EXPECT_THROW(__MPACK("ITEMS"), Break);
  }
  const std::string kept = current_folder() + "\\ITEMS.DBF.PREPACK";
  // One box names both old files, the table and the memo, each on a line of its own.
  EXPECT_THAT(boxes.texts(), ElementsAre("Impossibile cancellare il file " + kept +
                                         ".\r\nImpossibile cancellare il file " + kept + ".DBT."));
  EXPECT_THAT(used_areas(), IsEmpty());
  EXPECT_EQ(live_records(), kLive);

  // Deleting B makes the second result differ from the first. Were the leftover files put back by
  // mistake, B would be there again.
  DBOPEN("ITEMS");
  DBGOTOP();
  DBDELETE();
  DBCLOSE();
  __MPACK("ITEMS");
  EXPECT_EQ(live_records(), "D=memo of D;");
  EXPECT_THAT(folder_content(), ElementsAre(Key("ITEMS.DBF"), Key("ITEMS.DBT")));
  // Still the box of the first pack: the second one erased the leftovers without a word.
  EXPECT_EQ(boxes.count(), 1U);
}

TEST_P(Pack, TakesATableBehindAFolderLinkAlsoWhereItsRealPathIsLong) {
  std::string deep = "DEEP";
  // Adds 26 parts of 11 characters to the 4 of "DEEP", 290 in all, which is beyond the 260 of
  // MAX_PATH even before the current folder is put in front.
  for (char letter = 'a'; letter <= 'z'; ++letter) deep += "/" + std::string(10, letter);
  for (const std::string& real : {std::string("REAL"), deep}) {
    SCOPED_TRACE(real);
    host_shell("mkdir -p " + real);
    make_folder_link("DATI", real);
    create_items("DATI\\ITEMS");
    // The second round packs a table that has itself come out of a pack, with B deleted so that
    // the result changes.
    for (const bool again : {false, true}) {
      if (again) {
        DBOPEN("DATI\\ITEMS");
        DBGOTOP();
        DBDELETE();
        DBCLOSE();
      }
      EXPECT_NO_THROW(__MPACK("DATI\\ITEMS"));
      EXPECT_EQ(live_records("DATI\\ITEMS"), again ? "D=memo of D;" : kLive);
      std::vector<std::string> names;
      for (const DirectoryEntry& file : DIRECTORY("DATI\\*.*")) names.push_back(file.name);
      EXPECT_THAT(names, ::testing::UnorderedElementsAre("ITEMS.DBF", "ITEMS.DBT"));
    }
    // Frees the name DATI for the next link; the real folder stays behind.
    host_shell("rm " + host_path("DATI"));
  }
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_P(Pack, TakesATableWithoutMemosInAnotherFolder) {
  // A dot and an accented letter in the folder, and an extension other than .DBF, would mislead
  // code that looks for the extension in the whole path or puts in a fixed one.
  CREATEDIR("città.1");
  DBCREATE("città.1\\PLAIN.DAT", {{"NAME", 'C', 1}});
  DBOPEN("città.1\\PLAIN.DAT");
  DBAPPEND();
  // The sole record is deleted, so the packed table must be empty yet valid. The table is also
  // still open when the pack begins.
  DBDELETE();

  __MPACK("città.1\\PLAIN.DAT");
  EXPECT_EQ(record_count("città.1\\PLAIN.DAT"), 0);
  // One file: no memo was made for a table that has no memo field.
  EXPECT_EQ(DIRECTORY("città.1\\*.*").size(), 1U);
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_P(Pack, ThePackedFilesKeepTheNamesTheirFolderGaveThem) {
  create_items("COPIA");
  // The host tells upper from lower case while Wine finds the files either way, so only the host's
  // own listing can show which spelling the pack left.
  host_shell("mv COPIA.DBF copia.dbf && mv COPIA.DBT copia.dbt");
  __MPACK("COPIA");
  EXPECT_EQ(host_shell("ls"), "ITEMS.DBF\nITEMS.DBT\ncopia.dbf\ncopia.dbt\n");
  EXPECT_EQ(live_records("COPIA"), kLive);
}

TEST_P(Pack, PacksATableInADeepFolderBehindALink) {
  make_deep_folder_link("DATI", "MOUNT", 300);
  create_items("DATI\\ITEMS");
  __MPACK("DATI\\ITEMS");
  EXPECT_EQ(live_records("DATI\\ITEMS"), kLive);
  // Just the table and its memo; no file of the pack stays behind at this depth.
  EXPECT_EQ(DIRECTORY("DATI\\*.*").size(), 2U);
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_P(Pack, CopiesWhenTheTableIsOnAnotherVolume) {
  const WatchedStorage watched([](const std::string& action, const std::string& path) {
    // This error code is what sets the case apart: the pack has to fall back on copying, whereas
    // the same rename failing with ERROR_DISK_FULL must end it.
    if (action == "rename" && is_copy(path)) throw TableError(Fault::kWrite, path, ERROR_NOT_SAME_DEVICE);
  });
  __MPACK("ITEMS");
  EXPECT_EQ(record_count(), 2);
  EXPECT_EQ(live_records(), kLive);
  EXPECT_EQ(folder_content().size(), 2U);
}

TEST_P(Pack, ATableWithAPasswordKeepsIt) {
  SETPASSWORD("segreta", {"SECRET"});
  create_items("SECRET");
  __MPACK("SECRET");
  EXPECT_EQ(record_count("SECRET"), 2);
  EXPECT_EQ(live_records("SECRET"), kLive);
  // The memo is written anew by the pack, so readable text here would mean that the encryption was
  // lost on the way.
  EXPECT_EQ(file_bytes("SECRET.DBT").find("memo of"), std::string::npos);
}

TEST_P(Pack, AnErrorThatEndsTheProgramDuringTheCopyChangesNothing) {
  // The table is made under a password that is no longer set when the pack reads it, so the error
  // comes up while records are being copied.
  SETPASSWORD("segreta");
  create_items();
  SETPASSWORD("");
  const auto before = folder_content();
  // Cancel ends the program, so Quit passes through the pack where a Break would otherwise. Its
  // cleaning up must work for both.
  boxes.answer_next_with(IDCANCEL);
  EXPECT_THROW(__MPACK("ITEMS"), Quit);
  EXPECT_THAT(used_areas(), IsEmpty());
  EXPECT_EQ(folder_content(), before);
}

TEST_P(Pack, AFailureAtAnyStepIsShownAndChangesNothing) {
  SCREATE();
  SETUSER("ANNA");
  // The pack holds NET open in the last work area as its system lock. It has to let go before it
  // shows a message, or others would wait as long as the box stays up.
  boxes.while_shown = [](const ShownMessage&) { EXPECT_THAT(used_areas(), Not(Contains(kLastWorkArea))); };
  const auto before = folder_content();
  for (int failing = 1;; ++failing) {
    int step = 0;
    const WatchedStorage watched([&](const std::string& action, const std::string& path) {
      // The lock must be there before the first storage step. From then on `step` is above zero
      // and the area is no longer looked at.
      EXPECT_TRUE(step > 0 || ALIAS(kLastWorkArea) == "NET");
      // Exactly one step fails, and erasing neither counts nor fails, so the pack can clean up.
      // The crash tests differ: there everything after the chosen step fails too.
      if (action != "erase" && ++step == failing) throw TableError(Fault::kDiskFull, path, ERROR_DISK_FULL);
    });
    try {
      __MPACK("ITEMS");
      // A pack that returns must have had fewer steps than `failing`. Had the failing step been
      // reached, returning normally would mean that the error was swallowed.
      ASSERT_LT(step, failing) << "a failure went unnoticed";
      break;
    } catch (const Break&) {
      // Each failed round shows one box, so after round 3 there are three.
      ASSERT_EQ(std::ssize(boxes.shown()), failing);
      ASSERT_THAT(used_areas(), IsEmpty()) << failing;
      ASSERT_EQ(folder_content(), before) << failing;
    }
  }
  EXPECT_THAT(used_areas(), IsEmpty());
  EXPECT_THAT(boxes.texts(), Contains("Impossibile copiare il file " + kCopy + ".DBF in ITEMS.DBF"));
  EXPECT_THAT(boxes.texts(), Contains("Impossibile copiare il file " + kCopy + ".DBT in ITEMS.DBT"));
}

TEST_P(Pack, ADiskThatFillsUpAtAnyPointIsShownAndChangesNothing) {
  {
    MemoryStorage disk;
    // The fixture's ITEMS lies in the real folder, and this storage starts without it.
    create_items();
    const std::string table = disk.bytes("ITEMS.DBF");
    const std::string memo = disk.bytes("ITEMS.DBT");
    // The free space grows by 32 bytes a round until the pack gets through, so the disk fills up
    // at many different points of the writing.
    for (std::size_t room = 0;; room += 32) {
      SCOPED_TRACE(room);
      const std::size_t shown = boxes.count();
      disk.free_space = room;
      try {
        __MPACK("ITEMS");
        // Guards the test itself: success with less room than this would mean that the limit was
        // not felt.
        EXPECT_GT(room, table.size() + memo.size() / 2) << "no room was needed";
        break;
      } catch (const Break&) {
        // The limit is lifted before the checks and set again at the top of the next round.
        disk.free_space.reset();
        ASSERT_EQ(boxes.count(), shown + 1);
        ASSERT_THAT(used_areas(), IsEmpty());
        ASSERT_EQ(disk.bytes("ITEMS.DBF"), table);
        ASSERT_EQ(disk.bytes("ITEMS.DBT"), memo);
        for (const std::string& name :
             {kCopy + ".DBF", kCopy + ".DBT", std::string("ITEMS.DBF.PREPACK"),
              std::string("ITEMS.DBF.PREPACK.DBT"), std::string("ITEMS.DBF.PACKED")})
          ASSERT_FALSE(disk.exists(name)) << name;
      }
    }
    disk.free_space.reset();
    EXPECT_EQ(record_count(), 2);
    EXPECT_EQ(live_records(), kLive);
    for (const std::string& name : {kCopy + ".DBF", std::string("ITEMS.DBF.PREPACK")})
      EXPECT_FALSE(disk.exists(name)) << name;
  }
  // The memory disk has gone with its scope, so the ordinary storage is put back for what runs
  // after it.
  install_table_storage();
}

TEST_P(Pack, ACrashAtAnyStepLosesNoRecordAndNeitherDoesOneDuringTheRepair) {
  int repairs = 0;
  for (int step = 1; dies_in([] { __MPACK("ITEMS"); }, step); ++step) {
    SCOPED_TRACE(step);
    VUKO_INIT();
    // At some steps the table has been set aside and ITEMS.DBF is not there, yet it must still
    // count as a table.
    ASSERT_TRUE(ISTABLE("ITEMS.DBF"));
    // Cuts off the repair as well. Each open goes on from what the one before left, until one gets
    // through; `repairs` counts those that were cut.
    for (int repair_step = 1; dies_in([] { DBOPEN("ITEMS"); }, repair_step); ++repair_step) ++repairs;
    ASSERT_EQ(live_records(), kLive);

    // Whatever was repaired must also be fit for another pack, which may leave nothing of the
    // earlier one.
    __MPACK("ITEMS");
    ASSERT_EQ(live_records(), kLive);
    ASSERT_THAT(folder_content(), ElementsAre(Key("ITEMS.DBF"), Key("ITEMS.DBT")));
    create_items();
  }
  // Without this the test would pass even if no open had ever had anything to repair.
  EXPECT_GT(repairs, 0);
}

TEST_P(Pack, WhatACrashLeavesNeverBringsBackATableThatWasErasedSince) {
  // Three moments for erasing: with the leftovers still there, after an open has repaired them,
  // and after a new table has taken the name.
  const std::map<std::string, std::function<bool()>> ways = {
      {"at once", [] { return DELETETABLE("ITEMS.DBF"); }},
      {"after use", [] { return live_records() == kLive && FERASE("ITEMS.DBF"); }},
      {"after making it anew", [] { return create_items(), FERASE("ITEMS.DBF"); }},
  };
  for (const auto& [way, erase] : ways) {
    for (int step = 1; dies_in([] { __MPACK("ITEMS"); }, step); ++step) {
      SCOPED_TRACE(way + ", step " + std::to_string(step));
      ASSERT_TRUE(erase());
      ASSERT_FALSE(ISTABLE("ITEMS.DBF"));
      // The open must say that the file is missing and not bring back the old records from a
      // leftover.
      ASSERT_EQ(raised_error([] { DBOPEN("ITEMS"); }).osCode, ERROR_FILE_NOT_FOUND);
      create_items();
    }
  }
}

TEST_P(Pack, AProgramKilledBetweenMemoAndTableLosesNoRecord) {
  EXPECT_NE(start_peer("die-packing").wait(), 0U);
  // Proves that the kill came after the old table had been set aside, so that the peer's open
  // below really has something to repair.
  ASSERT_TRUE(file_exists("ITEMS.DBF.PREPACK"));
  EXPECT_EQ(start_peer("open").wait(), 0U);
  EXPECT_THAT(folder_content(), ElementsAre(Key("ITEMS.DBF"), Key("ITEMS.DBT")));
  EXPECT_EQ(live_records(), kLive);
}

TEST_P(Pack, AProgramKilledAtAnyStepLosesNoRecordAndTheNextOpenPutsItRight) {
  int step = 1;
  // The peer ends with 0 once its pack has fewer steps than the number given. The loop then stops,
  // with the table packed by that last peer.
  for (; start_peer("die-packing-at-" + std::to_string(step)).wait() != 0; ++step) {
    SCOPED_TRACE(step);
    VUKO_INIT();  // The next start-up.
    ASSERT_TRUE(ISTABLE("ITEMS.DBF"));
    ASSERT_EQ(start_peer("open").wait(), 0U);
    ASSERT_EQ(live_records(), kLive);
    ASSERT_THAT(folder_content(), Not(Contains(Key(::testing::StartsWith(kCopy)))));
    __MPACK("ITEMS");
    ASSERT_EQ(record_count(), 2);
    ASSERT_EQ(live_records(), kLive);
    ASSERT_THAT(folder_content(), ElementsAre(Key("ITEMS.DBF"), Key("ITEMS.DBT")));
    create_items();
  }
  // At least five rounds ended in a kill, as `step` starts at 1 and grows by one after each.
  EXPECT_GT(step, 5);
  EXPECT_EQ(record_count(), 2);
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

/// Its start-up clears away temporary files, and from a Wine session of its own it sees no share modes.
TEST_P(Pack, AnotherUserWhoStartsMeanwhileLeavesTheCopy) {
  {
    std::optional<OtherSession> other;
    const WatchedStorage watched([&](const std::string& action, const std::string& path) {
      // Acts once, at the first write to the copy, and holds up the pack until the other program
      // has run to its end.
      if (other || action != "write" || !is_copy(path)) return;
      other.emplace("table_peer.exe", std::vector<std::string>{});
      other->wait();
    });
    EXPECT_NO_THROW(__MPACK("ITEMS"));
    // Makes sure that the other program did start; otherwise the checks below would prove nothing.
    ASSERT_TRUE(other);
  }
  EXPECT_THAT(boxes.texts(), IsEmpty());
  EXPECT_EQ(record_count(), 2);
  EXPECT_EQ(live_records(), kLive);
  EXPECT_THAT(folder_content(), ElementsAre(Key("ITEMS.DBF"), Key("ITEMS.DBT")));
}

TEST_P(Pack, AtNoStepCanAnotherProgramOpenTheTableOrEraseTheCopy) {
  const WatchedStorage watched([](const std::string& action, const std::string& path) {
    // A start-up clears away temporary files, so running it at each step would take the copy if
    // the pack did not hold it.
    VUKO_INIT();
    try {
      // Even a shared open must be refused. The error is caught here, inside the callback, because
      // one that escaped would look to the pack like a failed step of its own.
      open_table_file(storage().full_path("ITEMS.DBF"), {.shared = true});
      ADD_FAILURE() << "opened before " << action << " " << path;
    } catch (const TableError& refusal) {
      EXPECT_EQ(refusal.error().osCode, ERROR_SHARING_VIOLATION) << action << " " << path;
    }
  });
  __MPACK("ITEMS");
  EXPECT_EQ(folder_content().size(), 2U);
}

TEST_P(Pack, AProgramThatWaitsForTheTableAppendsToThePackedOne) {
  // Lives outside the watch's scope, since the peer can finish only after the pack has.
  std::optional<ChildProcess> peer;
  {
    const WatchedStorage watched([&](const std::string&, const std::string&) {
      if (peer) return;
      peer.emplace(start_peer("open append"));
      // The pack stands still until the peer shows its wait box, so the peer is known to be
      // waiting when the files are exchanged.
      EXPECT_TRUE(
          wait_for([] { return wait_box_shows("Attendere", "E' in corso un'operazione di sistema..."); }));
    });
    __MPACK("ITEMS");
  }
  EXPECT_EQ(peer->wait(), 0U);
  // Two packed records and the peer's one. An append to the old file would be missing here.
  EXPECT_EQ(record_count(), 3);
  // The appended record is blank: a NAME of one space and an empty memo, hence " =;".
  EXPECT_EQ(live_records(), std::string(kLive) + " =;");
}

TEST_P(Pack, AReadOnlyOrHeldFileInTheWayIsShownAndChangesNothing) {
  const auto before = folder_content();
  for (const std::string name : {"ITEMS.DBF", "ITEMS.DBT"}) {
    SETFILEATTRIBUTES(name, FILE_ATTRIBUTE_READONLY);
    EXPECT_THROW(__MPACK("ITEMS"), Break) << name;
    SETFILEATTRIBUTES(name, FILE_ATTRIBUTE_NORMAL);
  }
  for (const std::string& name :
       std::vector<std::string>{kCopy + ".DBF", "ITEMS.DBF.PREPACK", "ITEMS.DBF.PREPACK.DBT"}) {
    // The open handle keeps the pack from erasing or replacing the file. It must be released
    // before FERASE can remove the name.
    OwnedHandle held = FCREATE(name);
    EXPECT_THROW(__MPACK("ITEMS"), Break) << name;
    held.reset();
    FERASE(name);
  }
  EXPECT_THROW(__MPACK("MISSING"), Break);
  // Two read-only files, three held ones and the missing table, with one box each.
  EXPECT_EQ(boxes.count(), 6U);
  EXPECT_EQ(folder_content(), before);
}

/// Left by an earlier pack, or put there by someone else: what cannot be erased is named, and the pack waits
/// for it to go.
TEST_P(Pack, ALeftoverThatCannotBeErasedIsNamedUntilItGoes) {
  const LinkTarget outside("OUTSIDE\\KEPT.DBT");
  struct Case {
    std::string name;
    std::function<std::function<void()>()> leave;  ///< Returns what takes it away.
  };
  const std::vector<Case> cases = {
      {"ITEMS.DBF.PREPACK",
       [] {
         put_file("ITEMS.DBF.PREPACK", "old");
         SETFILEATTRIBUTES("ITEMS.DBF.PREPACK", FILE_ATTRIBUTE_READONLY);
         return [] {
           SETFILEATTRIBUTES("ITEMS.DBF.PREPACK", FILE_ATTRIBUTE_NORMAL);
           FERASE("ITEMS.DBF.PREPACK");
         };
       }},
      {"ITEMS.DBF.PACKED",
       [] {
         // A std::function must be copyable, so the handle sits in a shared_ptr that the returned
         // function keeps alive until it is called.
         auto held = std::make_shared<OwnedHandle>(FCREATE("ITEMS.DBF.PACKED"));
         return [held] {
           held->reset();
           FERASE("ITEMS.DBF.PACKED");
         };
       }},
      {"ITEMS.DBF.PREPACK.DBT",
       [&] {
         make_file_link("ITEMS.DBF.PREPACK.DBT", outside.path());
         return [] { host_shell("rm " + host_path("ITEMS.DBF.PREPACK.DBT")); };
       }},
  };
  for (const Case& leftover : cases) {
    SCOPED_TRACE(leftover.name);
    const std::function<void()> take_away = leftover.leave();
    const std::size_t shown = boxes.count();
    // Two attempts, because the first must not change anything that lets the second one through.
    for (int attempt = 0; attempt < 2; ++attempt) EXPECT_THROW(__MPACK("ITEMS"), Break);
    const std::string named =
        "Impossibile cancellare il file " + current_folder() + "\\" + leftover.name + ".";
    const std::vector<std::string> texts = boxes.texts();
    EXPECT_THAT(std::vector(texts.begin() + std::ssize(texts) - 2, texts.end()), ElementsAre(named, named));
    EXPECT_EQ(texts.size(), shown + 2);
    EXPECT_THAT(used_areas(), IsEmpty());
    EXPECT_EQ(record_count(), 4);
    EXPECT_EQ(live_records(), kLive);

    take_away();
    __MPACK("ITEMS");
    EXPECT_EQ(record_count(), 2);
    EXPECT_THAT(folder_content(), ElementsAre(Key("ITEMS.DBF"), Key("ITEMS.DBT")));
    EXPECT_EQ(boxes.count(), shown + 2) << "the pack that could begin showed something";
    create_items();
  }
  EXPECT_EQ(outside.state(), outside.first);
}

/// Wine can neither open nor remove a host link that leads nowhere. Renaming replaces it, and a copy cannot
/// be written there.
TEST_P(Pack, ADanglingLinkUnderANameOfThePacksIsReplacedOrNamed) {
  std::vector<std::string> named;
  for (const std::string name : {"ITEMS.DBF.PREPACK", "ITEMS.DBF.PREPACK.DBT"}) {
    SCOPED_TRACE(name);
    make_dangling_link(name, "OUTSIDE\\MISSING");
    // Only a pack by copying stops at the link. When renaming, `named` stays empty, so the last
    // check then demands that no box was shown.
    if (GetParam() == Replacing::kByCopying) {
      EXPECT_THROW(__MPACK("ITEMS"), Break);
      named.push_back("Impossibile cancellare il file " + current_folder() + "\\" + name + ".");
      EXPECT_EQ(record_count(), 4);
      host_shell("rm " + host_path(name));
    }
    __MPACK("ITEMS");
    EXPECT_EQ(record_count(), 2);
    EXPECT_EQ(live_records(), kLive);
    // The empty OUTSIDE shows that nothing was written through the link.
    EXPECT_EQ(host_shell("ls . OUTSIDE"), ".:\nITEMS.DBF\nITEMS.DBT\nOUTSIDE\n\nOUTSIDE:\n");
    create_items();
  }
  EXPECT_EQ(boxes.texts(), named);
}

// Not parametrized, because the leftovers are laid out by hand and no pack runs. It has no
// answerer for the boxes: the tests make one per case, so their counts start at zero.
class Repair : public ::testing::Test {
 protected:
  Repair() { create_items(); }

  StartedLibrary library;
};

/// A pack cut short leaves its old files under names of its own, which anyone who can write in the folder can
/// take. The next open puts back only files that lie there, never what a link under such a name leads to.
/// Only with the packed copy beside it is a missing table one that a pack set aside.
TEST_F(Repair, AMissingTableIsMissingWhateverLiesUnderTheNameOfItsOldFiles) {
  // The target holds a complete, valid table, so an open that followed the link would succeed and
  // be noticed.
  const LinkTarget outside("OUTSIDE\\ITEMS.DBF", FILE_ATTRIBUTE_NORMAL, file_bytes("ITEMS.DBF"));
  ASSERT_TRUE(DELETETABLE("ITEMS.DBF"));
  for (const std::string name : {"ITEMS.DBF.PREPACK", "ITEMS.DBF.PREPACK.DBT"}) {
    SCOPED_TRACE(name);
    make_file_link(name, outside.path());
    const MessageBoxAnswerer boxes;
    EXPECT_EQ(raised_error([] { DBOPEN("ITEMS"); }).osCode, ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(ISTABLE("ITEMS.DBF"));
    EXPECT_EQ(outside.state(), outside.first);
    host_shell("rm " + host_path(name));
  }
}

TEST_F(Repair, TakesNoLinkForTheFilesThatAPackKept) {
  const std::string table = file_bytes("ITEMS.DBF");
  const std::string memo = file_bytes("ITEMS.DBT");
  // The same table with another first byte stands for one whose overwriting was cut short.
  const std::string unusable = "\x7f" + table.substr(1);
  struct Case {
    std::string state;
    std::function<void()> leave;
    std::string link;
    std::string content;  ///< Of the file that the link stands for.
  };
  // Each `leave` sets up one state of a pack cut short but holds back one file that the repair
  // needs. That file is then supplied as a link.
  const std::vector<Case> cases = {
      {"renames cut short",
       [&] {
         FERASE("ITEMS.DBF");
         put_file("ITEMS.DBF.PACKED", table);
       },
       "ITEMS.DBF.PREPACK", table},
      {"renames cut short after the memo",
       [&] {
         FERASE("ITEMS.DBF");
         put_file("ITEMS.DBF.PACKED", table);
         put_file("ITEMS.DBF.PREPACK", table);
       },
       "ITEMS.DBF.PREPACK.DBT", memo},
      {"renames cut short, the packed copy waiting",
       [&] {
         FERASE("ITEMS.DBF");
         put_file("ITEMS.DBF.PREPACK", table);
       },
       "ITEMS.DBF.PACKED", table},
      {"renames cut short with the new memo in place",
       [&] {
         FERASE("ITEMS.DBF");
         FERASE("ITEMS.DBT");
         put_file("ITEMS.DBF.PACKED", table);
         put_file("ITEMS.DBF.PREPACK", table);
         put_file("ITEMS.DBF.PREPACK.DBT", memo);
       },
       "ITEMS.DBT", "new memo"},
      {"writing over cut short", [&] { put_file("ITEMS.DBF", unusable); }, "ITEMS.DBF.PREPACK", table},
  };
  for (const Case& left : cases) {
    SCOPED_TRACE(left.state);
    const MessageBoxAnswerer boxes;
    left.leave();
    // The content behind the link is the one that the repair would accept, so being a link is the
    // only reason to refuse it.
    const LinkTarget outside("OUTSIDE\\" + left.link, FILE_ATTRIBUTE_NORMAL, left.content);
    make_file_link(left.link, outside.path());
    const auto before = folder_content();

    EXPECT_THROW(DBOPEN("ITEMS"), Break);
    EXPECT_EQ(outside.state(), outside.first);
    EXPECT_EQ(folder_content(), before);
    EXPECT_THAT(boxes.texts(), ElementsAre("Impossibile accedere al file " +
                                           UPPER(current_folder() + "\\" + left.link) + "."));

    // The same file, lying there, is put back.
    host_shell("rm " + host_path(left.link));
    put_file(left.link, left.content);
    EXPECT_EQ(live_records(), kLive);
    EXPECT_THAT(folder_content(), ElementsAre(Key("ITEMS.DBF"), Key("ITEMS.DBT")));
    // In the case with "new memo" this shows that the old memo, kept beside the old table, was put
    // back over the new one.
    EXPECT_EQ(file_bytes("ITEMS.DBT"), memo);
    EXPECT_EQ(boxes.count(), 1U);
  }
}

}  // namespace
}  // namespace voltarix::test
