/*
 * Checks what happens around the body of an application: start-up, which sets defaults and clears
 * what earlier runs left behind, CLOSEALL, and shut-down, which removes the user's work folder.
 * The central rule is the held file: a login keeps it open exclusively, and a work folder counts
 * as abandoned when nobody does. Many tests plant a link, a foreign file or a file in use beside
 * the leftovers and check that it survives. The last tests run whole bodies through
 * run_application and look at the exit code, the log and the message boxes.
 */
#include "library/core/lifecycle.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "kit/dialog.h"
#include "kit/kept_exception.h"
#include "library/core/application.h"
#include "library/core/names.h"
#include "library/core/user_context.h"
#include "runtime/memory_variables.h"
#include "system/file_system.h"
#include "tables/commands.h"
#include "tests/support/folder_link.h"
#include "tests/support/message_boxes.h"
#include "tests/support/shared_lock_table.h"
#include "tests/support/started_library.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Works for files and folders alike, since both have attributes.
bool exists(const std::string& name) { return GETFILEATTRIBUTES(name) != INVALID_FILE_ATTRIBUTES; }

/// Makes a work folder as a login leaves it, with a file listed before the held one. Returns its path.
std::string make_work_folder() {
  // The backslash at the end lets file names be appended directly, here and in the tests.
  const std::string folder = temporary_folder() + GETNEWFNAME() + "\\";
  CREATEDIR(folder);
  put_file(folder + "A.WMF", "");
  put_file(folder + kHeldFileName, "");
  return folder;
}

// While the returned handle lives, no one else can open the file, which marks the folder as in
// use. A caller that drops the handle gives the folder up.
OwnedHandle hold(const std::string& work_folder) {
  return FOPEN(work_folder + kHeldFileName, FileAccess::kRead, FileSharing::kExclusive);
}

// Sets the user, the work folder and the held handle, the three things that shut-down works from.
// The folder comes before the handle because hold() reads it back from SETTEMP().
std::string log_in() {
  SETUSER("ANNA");
  SETTEMP(make_work_folder());
  SETHUSER(hold(SETTEMP()));
  return SETTEMP();
}

class Lifecycle : public ::testing::Test {
 protected:
  StartedLibrary library;
  MessageBoxAnswerer boxes;
};

TEST_F(Lifecycle, StartUpFixesDatesFileNamesAndTheAccessVariables) {
  // Two-digit years run from 1980 to 2079, so 79 and 80 lie a century apart.
  EXPECT_EQ(CTOD("31/12/79"), Date(2079, 12, 31));
  EXPECT_EQ(DTOC(Date(1980, 1, 2)), "02/01/80");
  EXPECT_EQ(get_variable("ACS_USER"), "USER");
  EXPECT_EQ(get_variable("ACS_LEVEL"), 1);
  DBCREATE("notes", {{"TEXT", 'M'}});
  EXPECT_EQ(DIRECTORY("*.DBT").at(0).name, "NOTES.DBT");

  // A second start-up keeps this setting and shows dates with four digits.
  settings().century = true;
  VUKO_INIT();
  EXPECT_EQ(DTOC(Date(1980, 1, 2)), "02/01/1980");
}

TEST_F(Lifecycle, StartUpClearsLeftoversAndNothingElse) {
  const std::string abandoned = make_work_folder();
  // Its held file is erased in the next line, as in a folder whose removal was broken off. It must
  // go just like the abandoned one, whose held file is there but not open.
  const std::string unheld = make_work_folder();
  FERASE(unheld + kHeldFileName);
  const std::string nested = make_work_folder();
  // A work folder has no subfolders, so one that does is left with its contents.
  CREATEDIR(nested + "SUB");
  // Bears the mark in its name but is a file and not a folder.
  const std::string plain_file = temporary_folder() + "\177FILE";
  // An octal escape takes at most three digits, so "\1771" is the mark followed by a 1.
  for (const char* name : {"\1771.WMF", "CMD_\1771.INI", plain_file.c_str()}) put_file(name, "");

  VUKO_INIT();
  EXPECT_FALSE(exists(abandoned));
  EXPECT_FALSE(exists(unheld));
  EXPECT_FALSE(exists("\1771.WMF"));
  EXPECT_TRUE(exists(nested + "SUB"));
  EXPECT_TRUE(exists("CMD_\1771.INI"));
  EXPECT_TRUE(exists(plain_file));
}

TEST_F(Lifecycle, StartUpClearsTheLeftoversOfADeepFolderBehindALink) {
  make_deep_folder_link("DATI", "MOUNT", 300);
  put_file("DATI\\\1771.WMF", "");
  put_file("DATI\\CLIENTI.DBF", "");
  // From here on the plain names below are looked up through the link.
  ASSERT_TRUE(SETCURDIR("DATI"));
  VUKO_INIT();
  EXPECT_FALSE(exists("\1771.WMF"));
  EXPECT_TRUE(exists("CLIENTI.DBF"));
  SETCURDIR(library.path());
}

TEST_F(Lifecycle, StartUpRemovesALinkWithoutFollowingIt) {
  CREATEDIR("DATA");
  // An empty folder could itself be removed if the link were followed, so it is tested beside a
  // full one.
  CREATEDIR("EMPTY");
  for (const std::string name : {"CLIENTI.DBF", kHeldFileName}) put_file("DATA\\" + name, "");
  make_folder_link(temporary_folder() + kTemporaryMark + "LINK", "DATA");
  make_folder_link(temporary_folder() + kTemporaryMark + "BARE", "EMPTY");
  VUKO_INIT();
  for (const std::string name : {"CLIENTI.DBF", kHeldFileName}) EXPECT_TRUE(exists("DATA\\" + name)) << name;
  EXPECT_TRUE(exists("EMPTY"));
}

TEST_F(Lifecycle, StartUpErasesNoFileThroughALink) {
  const LinkTarget target("OUTSIDE\\CLIENTI.DBF");
  const LinkTarget held("OUTSIDE\\USER");
  const LinkTarget table("OUTSIDE\\ARTICOLI.DBF");
  make_file_link("\177LINK.NTX", target.path());
  make_dangling_link("\177DANGLING.NTX", "OUTSIDE\\MISSING");
  // An abandoned work folder whose held file is a link, and one whose table is.
  const std::string linked_held = temporary_folder() + GETNEWFNAME();
  CREATEDIR(linked_held);
  make_file_link(linked_held + "\\" + kHeldFileName, held.path());
  const std::string linked_table = make_work_folder();
  make_file_link(linked_table + "ARTICOLI.DBF", table.path());

  VUKO_INIT();
  // Neither the files behind the links nor the folders that hold the links may go.
  for (const LinkTarget* kept : {&target, &held, &table}) EXPECT_EQ(kept->state(), kept->first);
  EXPECT_FALSE(exists("OUTSIDE\\MISSING"));
  EXPECT_TRUE(exists(linked_held));
  EXPECT_TRUE(exists(linked_table + "ARTICOLI.DBF"));
}

TEST_F(Lifecycle, StartUpLeavesAWorkFolderInUseWhole) {
  const std::string folder = make_work_folder();
  // The same folder without this handle would be cleared.
  const OwnedHandle held = hold(folder);
  VUKO_INIT();
  EXPECT_TRUE(exists(folder + "A.WMF"));
}

// Runs start-up in this thread again and again while a second one logs in and out 1000 times. A
// file in a work folder must never vanish once the login has its held file.
TEST_F(Lifecycle, StartUpErasesNothingInAWorkFolderThatIsBeingMade) {
  const auto create = [](const std::string& name) {
    // No sharing and CREATE_NEW: the handle is exclusive from the moment the file exists, with no
    // gap in which start-up could open it.
    return own_valid(CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  };
  const std::string prefix = temporary_folder() + kTemporaryMark;
  std::atomic<int> logins = 0;
  std::atomic<int> start_ups = 0;
  int lost_files = 0;
  constexpr int kLogins = 1000;
  std::thread other_program([&] {
    while (logins < kLogins) {
      const std::string folder = prefix + std::to_string(logins) + "\\";
      // Meets the start-up at each of its steps in turn.
      for (int delay = logins % 20; delay >= 0; --delay) CREATEDIR(folder);
      OwnedHandle held = create(folder + kHeldFileName);
      // Start-up may remove the folder while it is still empty. The login then tries again under
      // the same number, so this is not counted as a loss.
      if (!held) continue;
      create(folder + "A.WMF");
      // Waits until the start-up now running has ended, so that each login's file has been exposed
      // to one.
      for (const int running = start_ups; start_ups == running;) SwitchToThread();
      if (!DELETEFILE(folder + "A.WMF")) ++lost_files;
      // The file was opened without sharing, so it can be deleted only after its handle is closed.
      held.reset();
      DELETEFILE(folder + kHeldFileName);
      REMOVEDIR(folder);
      ++logins;
    }
  });
  for (; logins < kLogins; ++start_ups) VUKO_INIT();
  other_program.join();
  // Read after join(), so the plain int needs no lock.
  EXPECT_EQ(lost_files, 0);
}

TEST_F(Lifecycle, CloseAllClosesEveryTableAndErasesOnlyTheViewBags) {
  DBCREATE("ITEMS", {{"NAME", 'C', 5}});
  DBSELECTAREA(7);
  DBUSEAREA("ITEMS");
  // The two names differ only in the mark, and only the marked one is erased.
  put_file("\177VIEW7.NTX", "");
  put_file("VIEW7.NTX", "");

  CLOSEALL();
  EXPECT_EQ(SELECT("ITEMS"), 0);
  EXPECT_EQ(SELECT(), 1);
  EXPECT_FALSE(exists("\177VIEW7.NTX"));
  EXPECT_TRUE(exists("VIEW7.NTX"));
}

TEST_F(Lifecycle, ShutDownRemovesTheWorkFolderAndOnlyUnderASharedLockTableTheUsersFile) {
  put_file("ANNA.USR", "");
  const std::string folder = log_in();
  VUKO_EXIT();
  EXPECT_FALSE(exists(folder));
  EXPECT_TRUE(exists("ANNA.USR"));

  // Lives to the end of the test, so the second shut-down runs under it. The first ran without and
  // left the user's file alone.
  const SharedLockTable shared;
  log_in();
  VUKO_EXIT();
  EXPECT_FALSE(exists("ANNA.USR"));
}

TEST_F(Lifecycle, ShutDownAndCloseAllEraseNoFileThroughALink) {
  const LinkTarget target("OUTSIDE\\CLIENTI.DBF");
  const LinkTarget bag("OUTSIDE\\CLIENTI.NTX");
  // CLOSEALL looks for view bags in the current folder; the link in the work folder further down
  // is for the shut-down.
  make_file_link("\177VIEW7.NTX", bag.path());
  CLOSEALL();
  const std::string folder = log_in();
  make_file_link(folder + "CLIENTI.DBF", target.path());
  make_file_link(folder + "\177VIEW3.NTX", bag.path());
  VUKO_EXIT();
  EXPECT_EQ(target.state(), target.first);
  EXPECT_EQ(bag.state(), bag.first);
  EXPECT_TRUE(exists(folder + "CLIENTI.DBF"));
}

TEST_F(Lifecycle, ShutDownLeavesWhatALinkedWorkFolderLeadsTo) {
  CREATEDIR("DATA");
  put_file("DATA\\CLIENTI.DBF", "");
  make_folder_link("LINK", "DATA");
  SETUSER("ANNA");
  // Makes the link itself the work folder, with no held file behind it.
  SETTEMP("LINK\\");
  VUKO_EXIT();
  EXPECT_TRUE(exists("DATA\\CLIENTI.DBF"));
}

TEST_F(Lifecycle, ShutDownWithoutAWorkFolderSparesTheCurrentOne) {
  const SharedLockTable shared;
  put_file("CLIENTI.DBF", "");
  put_file("ANNA.USR", "");
  // No work folder is set in this test. The first shut-down has no user either, the second has
  // one, and neither may erase anything in the current folder.
  VUKO_EXIT();
  SETUSER("ANNA");
  VUKO_EXIT();
  EXPECT_TRUE(exists("CLIENTI.DBF"));
  EXPECT_TRUE(exists("ANNA.USR"));
}

TEST_F(Lifecycle, ShutDownFollowsTheBodyHoweverItEnds) {
  const auto quit_in_a_window_procedure = [] {
    TDialog dialog;
    // Quits from within a window procedure, through which an exception cannot simply pass. The
    // quit must come out of Activate, or the line after it reports the failure.
    dialog.bPainted = [](HDC) { quit_application(); };
    dialog.Activate();
    ADD_FAILURE() << "The quit was lost.";
  };
  const std::vector<std::function<void()>> endings = {[] {}, [] { throw Break{}; },
                                                      quit_in_a_window_procedure, quit_application};
  for (const auto& ending : endings) {
    std::string folder;
    const int exit_code = run_application([&] {
      // Logs in inside the body and hands the name out, so that the folder can be looked for after
      // shut-down.
      folder = log_in();
      ending();
    });
    EXPECT_EQ(exit_code, 0);
    EXPECT_FALSE(exists(folder));
  }
  EXPECT_FALSE(exists("error.log"));
}

TEST_F(Lifecycle, AFatalErrorIsAppendedToTheLogAndShown) {
  put_file("error.log", "earlier\r\n");
  const int exit_code = run_application([] {
    // A quit message that is already waiting would close a message box at once. The error must
    // still be shown and the exit code must be 1.
    PostQuitMessage(0);
    throw FatalError("Out of luck");
  });
  EXPECT_EQ(exit_code, 1);
  EXPECT_THAT(file_bytes("error.log"),
              AllOf(::testing::StartsWith("earlier\r\n"), HasSubstr("Out of luck\r\n")));
  EXPECT_THAT(boxes.texts(), ElementsAre("Out of luck"));
}

TEST_F(Lifecycle, AFatalErrorIsNotAppendedThroughALink) {
  const LinkTarget target("OUTSIDE\\CLIENTI.DBF");
  // With a link in place of the log nothing is written, but the message is still shown.
  make_file_link("error.log", target.path());
  EXPECT_EQ(run_application([] { throw FatalError("Out of luck"); }), 1);
  EXPECT_EQ(target.state(), target.first);
  EXPECT_THAT(boxes.texts(), ElementsAre("Out of luck"));
}

TEST_F(Lifecycle, AFatalErrorInTheLastCallbackIsNotLost) {
  // The body ends right after the callback, so no later call in it could bring the error back;
  // run_application has to look for it itself.
  EXPECT_EQ(run_application([] { run_in_callback([] { throw FatalError("Too late"); }); }), 1);
  EXPECT_THAT(boxes.texts(), ElementsAre("Too late"));
}

}  // namespace
}  // namespace voltarix::test
