/*
 * Checks how programs that share a table wait for one another, lock and delete records, and learn
 * that a table is in use. The other program is a peer started with a list of words: "+NAME"
 * creates a signal file and "?NAME" waits for one, which fixes the order of events between the
 * two. In the tests of a blocked open, a Script answers the wait box by creating the file that the
 * peer waits for, since the opening call returns only after that. Those tests also follow a main
 * window, which must be disabled during the wait and enabled afterwards. The rest deal with locks,
 * deletions and the choice of tables to encrypt.
 */
#include "library/data/shared_access.h"

#include <gmock/gmock.h>

#include <chrono>
#include <functional>

#include "library/core/messages.h"
#include "library/data/order_bags.h"
#include "tests/library/data/items_table.h"
#include "tests/library/data/table_peer.h"
#include "tests/support/script.h"

namespace voltarix::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kSystemText = "E' in corso un'operazione di sistema...";

using SharedAccess = WithItemsTable;

/// Hands the foreground to the desktop when the message is served, as another program does that takes the
/// foreground, or the display with a focus event that it delivers late.
constexpr UINT kGiveAwayTheForeground = WM_APP;
// The window's former procedure, kept so that the messages not handled here still reach it. A
// window procedure is a plain function and can capture nothing.
WNDPROC static_procedure = nullptr;

// Stands in front of the window's own procedure and passes on everything but the one message,
// which it uses to move the foreground at a chosen moment.
LRESULT CALLBACK giving_away_the_foreground(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kGiveAwayTheForeground) {
    return CallWindowProcA(static_procedure, window, message, wParam, lParam);
  }
  SetForegroundWindow(GetDesktopWindow());
  return 0;
}

// Adds a visible main window to the table fixture. The constructor pumps messages until that
// window is active, because the tests are about which window a wait disables and gives back.
class OpenWait : public WithItemsTable {
 protected:
  OpenWait() {
    ShowWindow(window.get(), SW_SHOW);
    EXPECT_TRUE(pump_until([&] { return GetActiveWindow() == window.get(); }));
  }

  /// Opens ITEMS for shared use under the caller's box while another program holds it exclusively, and
  /// expects the window disabled once the wait box shows. `before_open` runs with the caller's box open.
  void open_held_table(const std::function<void()>& before_open = [] {}) {
    const ChildProcess peer = start_peer("open-exclusive +HELD ?RELEASE");
    ASSERT_TRUE(wait_for_signal("HELD"));
    // Opens the caller's own box, which the wait has to put aside and bring back.
    POPMSG("Stampa in corso");
    before_open();
    // Must be set up before the open, which blocks. Without the RELEASE file the peer would keep
    // the table and the open would go on waiting.
    script.when([] { return wait_box_shows("Attendere", kSystemText); },
                [&] {
                  EXPECT_FALSE(IsWindowEnabled(window.get()));
                  put_file("RELEASE", "");
                });
    DBOPEN("ITEMS", {.lShared = true});
  }

  Owned<HWND, DestroyWindow> window{CreateWindowA("Static", "Main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                                  nullptr, nullptr, nullptr, nullptr)};
  // Declared after the window and so destroyed before it, as its steps refer to the window.
  Script script;
};

TEST_F(OpenWait, ASharedOpenWaitsOutAnExclusiveHolderAndBringsTheCallersBoxBack) {
  open_held_table();
  EXPECT_EQ(names(), "CADB");
  // The wait used the box for its own text, so the caller's text must be current again once the
  // open returns.
  EXPECT_EQ(CURMSG(), "Stampa in corso");
  POPMSG();
  EXPECT_TRUE(IsWindowEnabled(window.get()));
}

TEST_F(OpenWait, DisablesTheWindowThatTheCallersBoxGaveBackThoughTheForegroundThenMovesOn) {
  open_held_table([&] {
    // The former procedure is stored before the posted message can be served, since messages are
    // dispatched on this same thread.
    static_procedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        window.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&giving_away_the_foreground)));
    // Served with the first messages after the caller's box has gone.
    PostMessageA(window.get(), kGiveAwayTheForeground, 0, 0);
  });
  EXPECT_EQ(CURMSG(), "Stampa in corso");
  POPMSG();
  EXPECT_TRUE(IsWindowEnabled(window.get()));
}

TEST_F(OpenWait, AnOpenThatNobodyPreventsLeavesTheBoxAndTheWindowAlone) {
  POPMSG("Stampa in corso");
  // The handle is kept to tell a box left alone from one closed and opened again with the same
  // text.
  const HWND box = find_window("Attendere");
  ASSERT_NE(box, nullptr);
  const HWND active = GetActiveWindow();

  DBOPEN("ITEMS", {.lShared = true});
  EXPECT_TRUE(USED());
  EXPECT_EQ(find_window("Attendere"), box);
  EXPECT_EQ(CURMSG(), "Stampa in corso");
  EXPECT_EQ(GetActiveWindow(), active);
  POPMSG();
  EXPECT_TRUE(IsWindowEnabled(window.get()));
}

TEST_F(OpenWait, AnExclusiveOpenAsksForTheOthersToLeave) {
  const ChildProcess peer = start_peer("open +HELD ?RELEASE");
  ASSERT_TRUE(wait_for_signal("HELD"));
  // An exclusive open shows a different box: the others have to leave the table, not merely finish
  // an operation.
  script.when([] { return wait_box_shows("Attenzione", "Spegnere tutti i terminali..."); },
              [] { put_file("RELEASE", ""); });

  DBOPEN("ITEMS");
  EXPECT_TRUE(USED());
  EXPECT_EQ(CURMSG(), std::nullopt);
  EXPECT_TRUE(IsWindowEnabled(window.get()));
}

TEST_F(OpenWait, ABreakInsideTheWaitEnablesTheWindowAgain) {
  // Held by this very program, so the script can let go of the file and erase it in one step. The
  // open then finds no file at its next try and breaks from inside the wait.
  OwnedHandle held = FOPEN("ITEMS.DBF", FileAccess::kRead, FileSharing::kExclusive);
  script.when([] { return CURMSG() == kSystemText; },
              [&] {
                held.reset();
                FERASE("ITEMS.DBF");
              });

  EXPECT_THROW(DBOPEN("ITEMS", {.lShared = true}), Break);
  EXPECT_THAT(boxes.texts(),
              ElementsAre(AllOf(HasSubstr("Impossibile aprire il file "), HasSubstr("ITEMS.DBF."))));
  // Neither the box nor the disabled window may outlive the Break.
  EXPECT_EQ(CURMSG(), std::nullopt);
  EXPECT_TRUE(IsWindowEnabled(window.get()));
}

TEST_F(SharedAccess, ARecordLockIsWaitedForSilentlyAndThenUnderTheBox) {
  DBOPEN("ITEMS", {.lShared = true});
  DBLOCK(true);
  ChildProcess peer = start_peer("open +READY ?GO lock-record");
  ASSERT_TRUE(wait_for_signal("READY"));
  // Taken before GO exists, so the time measured cannot be shorter than the peer's silent wait.
  const auto start = std::chrono::steady_clock::now();
  put_file("GO", "");

  ASSERT_TRUE(wait_for_busy_box());
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  // Lets the peer have its lock, so that it can end with 0.
  DBUNLOCK();
  EXPECT_EQ(peer.wait(), 0U);
}

TEST_F(SharedAccess, AHandlerThatMovesTheTableDuringTheWaitDoesNotChangeWhichRecordIsLocked) {
  DBOPEN("ITEMS", {.cAlias = "OTHER", .lShared = true});
  // The same table is open in two areas, and OTHER holds the lock that record 3 must wait for.
  DBLOCK(false);
  DBOPEN("ITEMS", {.lNewArea = true, .lShared = true});
  DBGOTO(3);
  // Runs during the wait: it moves the waiting table to its first record and then releases the
  // lock in OTHER, so the lock is granted while the table stands elsewhere.
  const Ticker handler([] {
    DBGOTOP();
    const SelectedArea other("OTHER");
    DBUNLOCK();
  });

  DBLOCK(true);
  EXPECT_EQ(RECNO(), 3);
  DBSELECTAREA("OTHER");
  DBGOTO(3);
  // OTHER is refused record 3, so that record was locked and not the one the handler moved to.
  EXPECT_FALSE(RLOCK());
}

TEST_F(SharedAccess, AnAppendWaitsForTheAppendLockAndKeepsItsRecordLocked) {
  constexpr DWORD kAppendLockByte = 1'000'000'000;
  OwnedHandle table = FOPEN("ITEMS.DBF", FileAccess::kWrite, FileSharing::kDenyNone);
  // Holding this byte makes the peer's append wait. The file is opened with deny-none sharing, so
  // the peer can still open the table itself.
  ASSERT_TRUE(LockFile(table.get(), kAppendLockByte, 0, 1, 0));
  ChildProcess peer = start_peer("open append +APPENDED ?RELEASE");
  ASSERT_TRUE(wait_for_busy_box());
  table.reset();
  ASSERT_TRUE(wait_for_signal("APPENDED"));

  DBOPEN("ITEMS", {.lShared = true});
  // The four records of ITEMS and the peer's one.
  EXPECT_EQ(LASTREC(), 5);
  DBGOTO(5);
  // The peer is still waiting for RELEASE, and an append keeps its record locked until the program
  // lets go.
  EXPECT_FALSE(RLOCK());
}

TEST_F(SharedAccess, DeletingMovesOnInTheCurrentOrderAndLeavesNoLock) {
  DBOPEN("ITEMS", {.lShared = true});
  // By name the order is A, B, C, D, whereas the records lie as C, A, D, B. Moving on from A must
  // therefore lead to B and not to D.
  ORDBUILD("ITEMS", {.cKey = "NAME"});
  DBDEL();
  EXPECT_EQ(FIELDGET("NAME"), "B");
  DBGOBOTTOM();
  DBDEL(false);
  EXPECT_TRUE(DBEOF());
  // At the end of the file there is no record to delete, so B and C both remain.
  DBDEL();
  EXPECT_EQ(names(), "BC");

  DBOPEN("ITEMS", {.lNewArea = true, .cAlias = "OTHER", .lShared = true});
  // Locking the whole table from a second area fails if any of the deletions has left a record
  // locked.
  EXPECT_TRUE(FLOCK());
}

TEST_F(SharedAccess, DeletingARecordThatAnotherProgramDeletedFirstSparesItsNeighbours) {
  DBOPEN("ITEMS", {.lShared = true});
  DBSKIP();
  // The peer skips to the same record, A, and deletes it first. DBDEL must then not take D, the
  // next one, in its place.
  ASSERT_EQ(start_peer("open skip delete").wait(), 0U);
  DBDEL();
  EXPECT_EQ(names(), "CDB");
}

TEST_F(SharedAccess, DelRecDeletesOnlyAfterOk) {
  DBOPEN("ITEMS", {.lShared = true});
  boxes.answer_next_with(IDCANCEL);
  EXPECT_FALSE(DELREC());
  EXPECT_TRUE(DELREC());
  EXPECT_EQ(names(), "ADB");
  // With no record left to stand on it returns false without asking, which is why only two
  // questions are counted below.
  EXPECT_FALSE(DELREC());
  EXPECT_EQ(boxes.texts(), std::vector<std::string>(2, "Confermi la cancellazione?"));
}

TEST_F(SharedAccess, DelRecDeletesTheRecordThatItAskedAbout) {
  DBOPEN("ITEMS", {.lShared = true});
  // Moves to A while the question about C is on the screen; C must still be the one deleted.
  boxes.while_shown = [](const ShownMessage&) { DBSKIP(); };
  EXPECT_TRUE(DELREC());
  EXPECT_EQ(names(), "ADB");
}

TEST_F(SharedAccess, ATableIsInUseWhileAnyoneHasItOpen) {
  EXPECT_FALSE(NETUSED("ITEMS"));
  EXPECT_FALSE(NETUSED("MISSING"));
  DBOPEN("ITEMS", {.lShared = true, .lReadOnly = true});
  EXPECT_TRUE(NETUSED("ITEMS"));
  // The name counts the same in lower case and with its extension.
  EXPECT_TRUE(NETUSED("items.dbf"));
}

TEST_F(SharedAccess, ThePasswordGoesToTheListedTablesOrToAll) {
  const struct {
    std::string password;
    std::vector<std::string> tables;
    bool encrypted;
  } cases[] = {{"key", {}, true},
               {"key", {"OTHER", "DIARY.DBF"}, true},
               {"key", {"OTHER"}, false},
               {"", {"DIARY"}, false}};
  for (const auto& [password, tables, encrypted] : cases) {
    SETPASSWORD(password, tables);
    EXPECT_EQ(SETPASSWORD(), password);
    DBCREATE("DIARY", {{"TEXT", 'C', 20}});
    // The table is opened by another spelling of its path, which must still match the name in the
    // list.
    DBOPEN(".\\DIARY");
    DBAPP();
    FIELDPUT("TEXT", "a dark secret");
    DBCLOSEAREA();
    // Looks at the raw bytes of the file, as FIELDGET would give the readable text in either case.
    EXPECT_EQ(file_bytes("DIARY.DBF").find("a dark secret") == std::string::npos, encrypted);
  }
}

}  // namespace
}  // namespace voltarix::test
