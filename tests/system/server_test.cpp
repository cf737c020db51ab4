/*
 * Runs the host program as a real SERVER.EXE and talks to it as other programs do, by putting
 * command files into its folder. A test watches three things: the command file disappearing, the
 * lines that the host's routines add to CALLS, and the view bags that are built. Marker files such
 * as HOLD, FAIL or QUIT steer the routines from outside. Most checks of CALLS rely on a command
 * being over once its file is gone; where that is not enough, the test waits.
 */
#include "system/server.h"

#include <gmock/gmock.h>

#include "library/core/names.h"
#include "library/data/order_bags.h"
#include "library/data/shared_access.h"
#include "library/data/views.h"
#include "runtime/text.h"
#include "system/file_system.h"
#include "tests/library/data/items_table.h"
#include "tests/library/data/table_peer.h"
#include "tests/support/folder_link.h"
#include "tests/support/input.h"
#include "tests/support/open_menu.h"
#include "tests/support/other_session.h"
#include "tests/support/pixels.h"
#include "tests/support/view_requests.h"
#include "tests/system/command_taker.h"

namespace voltarix::test {
namespace {

using ::testing::ElementsAre;

ChildProcess start_server() {
  // The copy is needed for its name: under UPDSERVER.EXE the same program would act as the
  // updater.
  COPYFILE(built_program("server_host.exe"), "SERVER.EXE");
  // The argument comes back in two places: the updater receives its last part, GestIonale, and the
  // window title shows it as Bin\gestionale.
  return ChildProcess(FULLNAME("SERVER.EXE"), R"(bin\GestIonale)");
}

/// A real SERVER.EXE runs in the folder of the table ITEMS.
class Server : public WithItemsTable {
 protected:
  // Until its start-up is over, the server would take a view bag for a leftover.
  void SetUp() override { ASSERT_TRUE(execute("")); }

  /// Drops a command as any program might, and waits for its deletion.
  [[nodiscard]] bool execute(const std::string& text) {
    // Numbers start at 1, so the CMD_0.INI that some tests place by hand never collides with
    // these.
    const std::string name = "CMD_" + std::to_string(++commands_) + ".INI";
    put_file("DRAFT", text);
    // Written under another name and then renamed, so the server cannot meet a half-written
    // command. The result is false if the renaming fails or the file is still there when the wait
    // ends.
    return MOVEFILE("DRAFT", name) && wait_for([&] { return !file_exists(name); });
  }

  static std::string calls() { return read_file("CALLS").value_or(""); }

  [[nodiscard]] static bool calls_become(const std::string& expected) {
    return wait_for([&] { return calls() == expected; });
  }

  /// The condition block never answers yes, so only the server can come up with any rows.
  static void set_view_by_server(ViewOptions options) {
    if (!options.cFor.empty()) options.bFor = [] { return false; };
    options.lServer = true;
    DBSETVIEW(options);
  }

  // Starts after the base class has been set up and before SetUp runs, and goes away before the
  // base class does.
  ChildProcess server = start_server();

 private:
  int commands_ = 0;
};

// Both parameters may hold several lines: `areas` brings its own section headers, while `order`
// continues the [Order] section after OrdTag.
std::string setview(const std::string& areas, const std::string& order) {
  return "[Command]\nCommand=SETVIEW\n" + areas + "\n[Select]\nAlias=ITEMS\n[Order]\nOrdTag=V\n" + order +
         "\n";
}

TEST_F(Server, EachCommandReachesItsRoutineBeforeTheSenderGoesOn) {
  CMDREINDEX();
  // Checked without waiting: CMDREINDEX must not return before the routine has written its line.
  EXPECT_EQ(calls(), "Manutenzione .F.\n");
  FERASE("CALLS");
  COPYFILE(built_program("server_host.exe"), "UPDSERVER.EXE");
  CMDUPDATEDB();
  // FORMAT is no command the server knows, so its file is deleted and CALLS gains no line.
  EXPECT_TRUE(execute("[Command]\nCommand=FORMAT\n"));
  CMDUPDATE();
  // The updater is a separate process that may write its line after CMDUPDATE has returned, hence
  // the wait.
  EXPECT_TRUE(calls_become("AggiornaDatabase\nhidden updater GestIonale\n")) << calls();
}

TEST_F(Server, ACommandThatServesMessagesIsNotOverlappedByTheNext) {
  // While HOLD exists the routine stays inside STOPUNTIL, so the second command arrives in the
  // middle of the first.
  put_file("HOLD", "");
  CMDSINCWEB();
  ASSERT_TRUE(calls_become("SincWeb\n"));
  CMDSINCWEB();
  // No event marks a poll that does not happen, so this watches for as long as several would take.
  const auto several_polls = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  // The wait ends on a change of CALLS or after 500 ms, and succeeds in both cases; the comparison
  // that follows tells which it was.
  ASSERT_TRUE(
      wait_for([&] { return calls() != "SincWeb\n" || std::chrono::steady_clock::now() > several_polls; }));
  EXPECT_EQ(calls(), "SincWeb\n");

  FERASE("HOLD");
  EXPECT_TRUE(wait_for([] { return !has_command_files(); }));
  EXPECT_EQ(calls(), "SincWeb\nSincWeb\n");
}

TEST_F(Server, ACommandThatCannotBeDeletedRunsOnceAndHoldsUpNoOther) {
  put_file("DRAFT", "[Command]\nCommand=SINCWEB\n");
  // Windows does not delete a read-only file. The attribute is set before the renaming, so the
  // server never sees the command without it.
  SETFILEATTRIBUTES("DRAFT", FILE_ATTRIBUTE_READONLY);
  MOVEFILE("DRAFT", "CMD_0.INI");
  ASSERT_TRUE(wait_for([] { return !calls().empty(); }));
  ASSERT_TRUE(execute("[Command]\nCommand=UPDATEDB\n"));

  // Now the file can go. CALLS must still hold a single SincWeb line: deleting late does not mean
  // running again.
  SETFILEATTRIBUTES("CMD_0.INI", FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(wait_for([] { return !has_command_files(); }));
  EXPECT_EQ(calls(), "SincWeb\nAggiornaDatabase\n");
}

TEST_F(Server, ALinkIsNeitherTakenForACommandNorErasedThrough) {
  // The target is a valid command, so a server that read through the link would betray itself by a
  // SincWeb line.
  const LinkTarget target("OUTSIDE\\SINCWEB.INI", FILE_ATTRIBUTE_NORMAL, "[Command]\nCommand=SINCWEB\n");
  make_file_link("CMD_0.INI", target.path());
  ASSERT_TRUE(execute("[Command]\nCommand=UPDATEDB\n"));
  EXPECT_EQ(calls(), "AggiornaDatabase\n");
  EXPECT_EQ(target.state(), target.first);
  EXPECT_TRUE(file_exists("CMD_0.INI"));
}

TEST_F(Server, AViewIsNotBuiltThroughALinkPlantedAsItsResult) {
  const LinkTarget target("OUTSIDE\\CLIENTI.NTX");
  // The bag of a view takes the name of its command file, so CMD_LINKED.INI would be answered in
  // CMD_LINKED.NTX.
  make_file_link("CMD_LINKED.NTX", target.path());
  put_file("DRAFT", setview("[Table]\nTable1=ITEMS\n", "OrdKey=NAME"));
  ASSERT_TRUE(MOVEFILE("DRAFT", "CMD_LINKED.INI"));
  ASSERT_TRUE(wait_for([] { return !file_exists("CMD_LINKED.INI"); }));
  EXPECT_EQ(target.state(), target.first);
  // An empty command that is answered shows that the server is still at work.
  ASSERT_TRUE(execute(""));
}

TEST_F(Server, ACommandThatCannotBeReadYetIsNotTakenForAnEmptyOne) {
  put_file("DRAFT", "[Command]\nCommand=SINCWEB\n");
  // Sharing deletion alone lets the file be renamed while this handle is open, but keeps others
  // from reading it.
  OwnedHandle held =
      own_valid(CreateFileA("DRAFT", GENERIC_READ, FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(MOVEFILE("DRAFT", "CMD_0.INI"));
  // By the time this one is gone, the server has been at work with the unreadable file in place.
  ASSERT_TRUE(execute(""));

  held.reset();
  EXPECT_TRUE(calls_become("SincWeb\n"));
}

TEST_F(Server, AFileLargerThanAnyRequestIsDeletedUndoneAndTheNextIsAnswered) {
  std::string bytes = "[Command]\r\nCommand=REINDEX\r\n[Padding]\r\nPadding=";
  // One byte over the limit. The beginning is a complete REINDEX command, so reading even part of
  // the file would leave a line in CALLS.
  bytes.resize(kLargestCommandFile + 1, 'x');
  ASSERT_TRUE(execute(bytes));
  CMDUPDATEDB();
  EXPECT_EQ(calls(), "AggiornaDatabase\n");
}

/// A command file of the shortest keys that a hostile program may write.
std::string short_lines(std::string head, std::size_t lines) {
  head.reserve(head.size() + 3 * lines);
  // Three bytes give one name and one line end, so the bounds on names and line ends are reached
  // long before a file grows large.
  for (std::size_t line = 0; line < lines; ++line) head += "T=\n";
  return head;
}

// The head of the first file holds three names, [Command], Command and [Padding], so with
// kMostCommandNames - 3 lines the total is exactly the limit.
TEST_F(Server, AFileOfShortLinesIsReadOrRefusedWithinItsMemoryAndTheNextIsAnswered) {
  // The largest of these that is read, and one within the bounds of size and line ends that is too many.
  ASSERT_TRUE(execute(short_lines("[Command]\nCommand=SINCWEB\n[Padding]\n", kMostCommandNames - 3)));
  // These heads have three line ends, so the files reach exactly kMostCommandLineEnds and are
  // refused for their number of names. A REINDEX line in CALLS would mean that one was read after
  // all.
  for (const std::string command : {"REINDEX", "SETVIEW"}) {
    ASSERT_TRUE(
        execute(short_lines("[Command]\nCommand=" + command + "\n[Table]\n", kMostCommandLineEnds - 3)));
  }
  CMDUPDATEDB();
  EXPECT_EQ(calls(), "SincWeb\nAggiornaDatabase\n");
}

TEST_F(Server, ARoutineThatFailsEndsItsCommandAndTheServerGoesOn) {
  // FAIL throws a Break and EXHAUST a bad_alloc. Both come after the routine has noted its call,
  // so each round leaves a line.
  for (const std::string failure : {"FAIL", "EXHAUST"}) {
    SCOPED_TRACE(failure);
    put_file(failure, "");
    ASSERT_TRUE(execute("[Command]\nCommand=UPDATEDB\n"));
    // Without this the SINCWEB command below would fail as well.
    FERASE(failure);
  }
  CMDSINCWEB();
  EXPECT_TRUE(calls_become("AggiornaDatabase\nAggiornaDatabase\nSincWeb\n")) << calls();
  EXPECT_TRUE(server.running());
}

TEST_F(Server, ARoutineThatEndsTheProgramHasCarriedOutItsCommand) {
  put_file("QUIT", "");
  ASSERT_TRUE(execute("[Command]\nCommand=SINCWEB\n"));
  EXPECT_EQ(server.wait(), 0U);
  // There is no "returned" line: the program ends from within the routine, and SERVER does not
  // come back to the host.
  EXPECT_EQ(calls(), "SincWeb\n");
}

TEST_F(Server, ACommandForARoutineThatTheProgramLacksIsDeletedWithoutEffect) {
  // The first server must be gone, or it would answer with its full set of routines. ROUTINES is
  // read once at the start, so it is written before the second server begins.
  server.kill();
  put_file("ROUTINES", "SincWeb\n");
  const ChildProcess bare = start_server();
  for (const char* command : {"REINDEX", "UPDATEDB"}) {
    ASSERT_TRUE(execute("[Command]\nCommand=" + std::string(command) + "\n")) << command;
  }
  CMDSINCWEB();
  EXPECT_TRUE(calls_become("SincWeb\n")) << calls();
  EXPECT_TRUE(bare.running());
}

TEST_F(Server, BuildsTheSameViewAsTheRequesterWould) {
  // The areas are numbered 3 and 7 and one has an alias of its own, because the conditions below
  // use LIMITS->LEAST and SELECT() == 7: the server has to rebuild the same areas to get the same
  // rows.
  DBCREATE("LIMITS", {{"LEAST", 'C', 1}});
  DBSELECTAREA(3);
  DBOPEN("LIMITS", {.lShared = true});
  DBAPP();
  FIELDPUT("LEAST", "C");
  DBUNLOCK();
  DBSELECTAREA(7);
  DBOPEN("ITEMS", {.cAlias = "GOODS", .lShared = true});
  DBAPP();
  FIELDPUT("NAME", "E");
  DBDEL();
  ORDBUILD("SOME", {.cKey = "NAME", .conditions = {.cFor = "NAME != 'C'"}});

  // Records 1 to 4 hold C, A, D and B; the deleted E must never appear. With lUnique the key NAME
  // > 'B' is false for A and B and true for C and D, so the first record of each pair stays: "AC".
  // With lCurrent the order SOME has already dropped C, and without A the rest by record number is
  // "DB". Dividing by zero counts as 0, which leaves C alone.
  const std::vector<std::pair<ViewOptions, std::string>> cases = {
      {{.cFor = "NAME != 'B'"}, "ACD"},
      {{.cKey = "-RECNO()"}, "BDAC"},
      {{.cFor = ".T.", .cKey = "FIELD -> NAME > 'B'", .lUnique = true}, "AC"},
      {{.cFor = "NAME != 'A'", .cKey = "RECNO()", .lCurrent = true}, "DB"},
      {{.cFor = "NAME >= LIMITS->LEAST .AND. SELECT() == 7"}, "CD"},
      {{.cFor = "1 / (RECNO() - 1) == 0"}, "C"},
      {{.cFor = ".F."}, ""},
  };
  // Each view is built twice, first by the requester and then by the server, against the same
  // expected rows.
  for (const auto& [options, rows] : cases) {
    DBSETVIEW(options);
    EXPECT_EQ(names(), rows) << options.cFor;
    DBCLEARVIEW();
    set_view_by_server(options);
    EXPECT_EQ(names(), rows) << options.cFor;
    EXPECT_EQ(ORDSETFOCUS(), view_order_name(7));
    DBCLEARVIEW();
  }
  EXPECT_FALSE(has_command_files());
}

TEST_F(Server, NarrowsAViewThatIsStillOpen) {
  DBOPEN("ITEMS", {.lShared = true});
  set_view_by_server({.cFor = "NAME != 'A'", .cKey = "NAME"});
  // The first view leaves B, C and D; lCurrent applies the second condition within it, which
  // leaves B and D.
  set_view_by_server({.cFor = "NAME != 'C'", .lCurrent = true});
  EXPECT_EQ(names(), "BD");
}

TEST_F(Server, FallsBackOnTheCopyOfABagAndWaitsForATableThatIsHeld) {
  // Opened without lShared, the table is held exclusively and the server cannot open it yet.
  DBOPEN("ITEMS");
  ORDBUILD("SOME", {.cKey = "NAME", .conditions = {.cFor = "NAME != 'C'"}});
  // The path leads nowhere, so the server has to take the SOME.NTX of its own folder.
  put_file("DRAFT", setview("[Table]\nTable5=ITEMS\n[Index5]\nIndex1=C:\\FAR\\AWAY\\SOME.NTX",
                            "OrdKey=RECNO()\nOrdCur=S"));
  MOVEFILE("DRAFT", "CMD_HELD.INI");
  // Seeing the box proves that the server has met the held table; closing it earlier could let the
  // request through without any waiting.
  ASSERT_TRUE(
      wait_for([] { return wait_box_shows("Attendere", "E' in corso un'operazione di sistema..."); }));
  DBCLOSEAREA();
  ASSERT_TRUE(wait_for([] { return !file_exists("CMD_HELD.INI"); }));

  EXPECT_FALSE(NETUSED("ITEMS"));
  DBOPEN("ITEMS");
  ORDADD("CMD_HELD");
  // SOME leaves out C, and RECNO() puts the rest in the order of records 2, 3 and 4.
  EXPECT_EQ(names(), "ADB");
}

TEST_F(Server, ABadOrHostileViewDoesNothingAndTheNextCommandIsAnswered) {
  const std::string items = "[Table]\nTable1=ITEMS\n";
  // Missing tables, bags and aliases come first, then keys and conditions that cannot be
  // evaluated. The last four call something that acts: deleting a file, starting a program or
  // running one of the host's routines.
  const std::vector<std::pair<std::string, std::string>> requests = {
      {"", "OrdKey=NAME"},
      {items + "Table2=MISSING", "OrdKey=NAME"},
      {items + "[Index1]\nIndex1=MISSING", "OrdKey=NAME"},
      {items + "[Alias]\nAlias1=OTHER", "OrdKey=NAME"},
      {"[Table]\nTable65534=ITEMS", "OrdKey=NAME"},
      {items, ""},
      {items, "OrdKey=NAME +"},
      {items, "OrdKey=NAME\nOrdFor=NAME"},
      {items, "OrdKey=NAME\nOrdFor=RECNO() < 3 .OR. NO_SUCH_FIELD"},
      {items, "OrdKey=FERASE('PRECIOUS')"},
      {items, "OrdKey=SHELLEXECUTE(0, 0, 'CMD', '/C DEL PRECIOUS', 0, 0)"},
      {items, "OrdKey=Manutenzione(.T.)"},
      {items, "OrdKey=NAME\nOrdFor=SincWeb()"},
  };
  put_file("PRECIOUS", "");
  for (const auto& [areas, order] : requests) {
    SCOPED_TRACE(setview(areas, order));
    ASSERT_TRUE(execute(setview(areas, order)));
    EXPECT_FALSE(has_command_files());
    EXPECT_FALSE(NETUSED("ITEMS"));
  }
  EXPECT_TRUE(file_exists("PRECIOUS"));
  EXPECT_EQ(calls(), "");

  DBOPEN("ITEMS", {.lShared = true});
  // On the requester's side a failed view shows as a bag that cannot be opened: a message box
  // names it and a Break follows.
  EXPECT_THROW(set_view_by_server({.cKey = "NAME +"}), Break);
  EXPECT_THAT(boxes.texts(),
              ElementsAre("Impossibile aprire il file " + UPPER(FULLNAME(view_bag_name(1))) + "."));
  set_view_by_server({.cFor = ".T.", .cKey = "NAME"});
  EXPECT_EQ(names(), "ABCD");
}

TEST_F(Server, AViewOfMoreAreasThanItsMemoryAllowsIsGivenUpAndTheNextIsAnswered) {
  create_widest_table("WIDE");
  // Well over a gigabyte, were they all opened: more than a 32-bit server has.
  ASSERT_TRUE(execute(view_of_one_table("WIDE", 7000)));
  // Giving up must also close the areas that were already open, or WIDE would remain in use.
  EXPECT_FALSE(has_command_files());
  EXPECT_FALSE(NETUSED("WIDE"));

  DBOPEN("ITEMS", {.lShared = true});
  set_view_by_server({.cFor = "NAME != 'B'"});
  EXPECT_EQ(names(), "CAD");
}

TEST_F(Server, ARequesterWhoseAreasHoldMoreThanAServerOfEitherBuildWouldBuildsTheViewItself) {
  create_widest_table("WIDE");
  DBOPEN("ITEMS", {.lShared = true});
  // Not reset between the rounds: the second bound is reached by adding to the areas of the first.
  int area = 2;
  // What a server of the other build may count as more than its bound, and what this one counts so.
  for (const std::size_t bound : {kMostMemoryToAsk, kMostViewMemory}) {
    SCOPED_TRACE(bound);
    // Each holds well over 100 KB.
    for (; areas_memory() <= bound; ++area) {
      DBSELECTAREA(area);
      DBOPEN("WIDE", {.cAlias = "W" + std::to_string(area), .lShared = true});
    }
    DBSELECTAREA(1);
    set_view_by_server({.cFor = "NAME != 'B'"});
    // No rows is the proof here: the block that always says no was asked, so the requester built
    // the view itself.
    EXPECT_EQ(names(), "");
    EXPECT_FALSE(has_command_files());
    DBCLEARVIEW();
  }
}

// Counted in a capture of the tray to tell when the icon has really been drawn.
constexpr COLORREF kIconColor = RGB(255, 0, 255);
constexpr int kInsideFirstIcon = 8;

/// On a display without a taskbar, Wine shows a program's icons in a small window.
HWND notification_area() {
  // Without such a window the handle is null, which IsWindowVisible reports as not visible.
  HWND area = FindWindowA("__winex11_standalone_tray", nullptr);
  return IsWindowVisible(area) != FALSE ? area : nullptr;
}

// A shared folder on a deep mount, reached through a link: the real paths of the commands are longer than
// Wine can give as final paths, and the server still takes them for the folder's own.
TEST(DeepServer, AnswersTheCommandsOfAFolderBehindALink) {
  const ScratchFolder folder;
  make_deep_folder_link("DATI", "MOUNT", 320);
  ASSERT_TRUE(SETCURDIR("DATI"));
  const ChildProcess server = start_server();
  // No empty command goes ahead here, so this one may arrive before the server has finished
  // starting; the waits below allow for that.
  put_file("DRAFT", "[Command]\nCommand=REINDEX\n");
  ASSERT_TRUE(MOVEFILE("DRAFT", "CMD_1.INI"));
  EXPECT_TRUE(wait_for([] { return !file_exists("CMD_1.INI"); }));
  EXPECT_TRUE(wait_for([] { return read_file("CALLS") == "Manutenzione .F.\n"; }));
}

/// Another user's server on the same folder: neither the loader's hold on its program nor a share mode is
/// seen from this Wine session.
TEST(ServerOfAnotherSession, IsSeenRunningUntilItIsKilled) {
  const ScratchFolder folder;
  COPYFILE(built_program("server_host.exe"), "SERVER.EXE");
  OtherSession server(FULLNAME("SERVER.EXE"), {R"(bin\GestIonale)"});
  put_file("DRAFT", "[Command]\nCommand=REINDEX\n");
  ASSERT_TRUE(MOVEFILE("DRAFT", "CMD_1.INI"));
  // The line in CALLS proves that the server is up before its detection is tested.
  ASSERT_TRUE(wait_for([] { return read_file("CALLS") == "Manutenzione .F.\n"; }));

  EXPECT_TRUE(ISSERVERRUNNING());
  // The program of a running server must not be overwritten; once it has been killed the same copy
  // succeeds.
  EXPECT_FALSE(COPYFILE("CALLS", "SERVER.EXE"));
  server.kill();
  EXPECT_FALSE(ISSERVERRUNNING());
  EXPECT_TRUE(COPYFILE("CALLS", "SERVER.EXE"));
}

TEST_F(Server, ShowsOnlyItsTrayIconWhoseMenuEndsIt) {
  HWND window = FindWindowA(nullptr, (R"(Server Bin\gestionale )" + library.path()).c_str());
  ASSERT_NE(window, nullptr);
  // The window exists but lies on no monitor, so nothing of it can be seen.
  EXPECT_EQ(MonitorFromWindow(window, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_TRUE(ISSERVERRUNNING());

  ASSERT_TRUE(wait_for([] { return notification_area() != nullptr; }));
  EXPECT_TRUE(wait_for([] { return capture(notification_area()).count(kIconColor) > 0; }));
  right_click(notification_area(), kInsideFirstIcon, kInsideFirstIcon);
  ASSERT_TRUE(wait_for(menu_is_open));
  click(open_menu());

  EXPECT_EQ(server.wait(), 0U);
  // Unlike a routine that quits the program, the menu lets SERVER return to the host, which then
  // notes it.
  EXPECT_EQ(calls(), "returned\n");
  EXPECT_FALSE(ISSERVERRUNNING());
}

}  // namespace
}  // namespace voltarix::test
