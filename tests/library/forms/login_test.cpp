#include "library/forms/login.h"

#include <gmock/gmock.h>

#include "kit/message_loop.h"
#include "library/core/lifecycle.h"
#include "library/core/names.h"
#include "library/core/user_context.h"
#include "library/data/order_bags.h"
#include "library/text/crypt.h"
#include "runtime/memory_variables.h"
#include "runtime/text.h"
#include "system/file_system.h"
#include "tables/commands.h"
#include "tests/library/data/table_peer.h"
#include "tests/support/input.h"
#include "tests/support/message_boxes.h"
#include "tests/support/pixels.h"
#include "tests/support/shared_lock_table.h"
#include "tests/support/started_library.h"
#include "tests/support/value_printers.h"

namespace voltarix::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr int kUserField = 101;
constexpr int kPasswordField = 102;

HWND login_dialog() { return find_window("Utente"); }

std::string field_text(int id) { return RTRIM(window_text(GetDlgItem(login_dialog(), id))); }

void confirm(const std::string& keys) {
  type_text(keys);
  press_key('C', {VK_MENU});
}

/// The ids are longer than in the dialog without a password, and the first begins with the second.
void create_users() {
  DBCREATE("USERS", {{"USERID", 'C', 12}, {"PASSWD", 'C', 12}, {"LEVEL", 'N', 1}});
  DBUSEAREA("USERS");
  ORDBUILD("USERS", {.cKey = "USERID"});
  for (const auto& [user, password, level] :
       {std::tuple{"ANNAMARIA1", "Segretissima", 7}, {"ANNA", "altra", 2}, {"GONE", "via", 9}}) {
    DBAPPEND();
    FIELDPUT("USERID", CRYPT(user));
    FIELDPUT("PASSWD", CRYPT(password));
    FIELDPUT("LEVEL", level);
  }
  DBDELETE();
  DBCLOSEAREA();
}

std::size_t work_folder_count() { return DIRECTORY(temporary_folder() + "*.*", {.folders = true}).size(); }

class Login : public ::testing::Test {
 protected:
  /// The dialog is back after this many messages.
  std::function<bool()> asks_again_after(std::size_t messages) {
    return [this, messages] { return boxes.count() == messages && login_dialog() != nullptr; };
  }

  static void log_in_as(const std::string& user) {
    Script script;
    script.then([&] { type_text(user + "\r"); });
    USER(false);
  }

  static void expect_no_rights() {
    EXPECT_FALSE(has_user_context());
    EXPECT_EQ(get_variable("ACS_PASSWD"), "");
    EXPECT_EQ(get_variable("ACS_LEVEL"), 1);
  }

  StartedLibrary library;
  MessageBoxAnswerer boxes;
};

TEST_F(Login, RightsComeOnlyWithTheRightIdAndPassword) {
  create_users();
  Script script;
  script.then([] { confirm("a/b\tx"); });
  script.when(asks_again_after(1), [] {
    EXPECT_EQ(field_text(kUserField), "A/B");
    confirm("ann\taltra");
  });
  script.when(asks_again_after(2), [] { confirm("gone\tvia"); });
  script.when(asks_again_after(3), [] { confirm("annamaria1\tSegreti"); });
  script.when(asks_again_after(4), [] { confirm("\tsegretissima"); });
  script.when(asks_again_after(5), [] {
    expect_no_rights();
    EXPECT_EQ(field_text(kUserField), "ANNAMARIA1");
    EXPECT_EQ(field_text(kPasswordField), "");
    type_text("\tSegretissima");
  });
  script.then([] {
    EXPECT_NE(SendDlgItemMessageA(login_dialog(), kPasswordField, EM_GETPASSWORDCHAR, 0, 0), 0);
    save_screenshot(login_dialog(), "login_with_password");
    confirm("");
  });

  USER(true);
  EXPECT_THAT(boxes.texts(),
              ElementsAre("Identificativo utente non valido.", "Utente non abilitato.",
                          "Utente non abilitato.", "Password non corretta.", "Password non corretta."));
  EXPECT_EQ(get_variable("ACS_USER"), "ANNAMARIA1");
  EXPECT_EQ(get_variable("ACS_PASSWD"), "Segretissima");
  EXPECT_EQ(get_variable("ACS_LEVEL"), 7);
  EXPECT_EQ(get_variable("ACS_TEMP"), SETTEMP());
  EXPECT_TRUE(file_exists("ANNAMARIA1.USR"));
  EXPECT_FALSE(USED());
}

TEST_F(Login, APasswordShorterThanItsFieldIsComparedPadded) {
  create_users();
  Script script;
  script.then([] { confirm("anna\taltra"); });
  USER(true);
  EXPECT_EQ(get_variable("ACS_PASSWD"), "altra       ");
  EXPECT_EQ(file_bytes("ANNA.USR").find("altra"), std::string::npos);
}

TEST_F(Login, AnEmptyFieldIsRefusedAndCancellingEndsTheProgram) {
  create_users();
  for (const bool with_password : {false, true}) {
    Script script;
    script.then([&] {
      confirm(with_password ? "anna" : "");
      SYSREFRESH();
      with_password ? press_key('A', {VK_MENU}) : press_key(VK_ESCAPE);
    });
    EXPECT_THROW(USER(with_password), Quit);
    EXPECT_TRUE(take_quit_message());
    expect_no_rights();
  }
  EXPECT_THAT(boxes.texts(), ElementsAre("Campo non valido.", "Campo non valido."));
  EXPECT_EQ(work_folder_count(), 0U);
}

TEST_F(Login, WithoutAnyUserTheProgramEnds) {
  EXPECT_THROW(USER(true), Quit);
  EXPECT_THAT(boxes.texts(), ElementsAre(StartsWith("Impossibile aprire il file")));
  take_quit_message();

  create_users();
  for (DBUSEAREA("USERS"); !DBEOF(); DBSKIP()) DBDELETE();
  EXPECT_THROW(USER(true), Quit);
  EXPECT_FALSE(USED());
}

TEST_F(Login, AUserTableThatGoesMissingLetsNobodyIn) {
  create_users();
  Script script;
  script.then([] {
    FRENAME("USERS.DBF", "AWAY.DBF");
    confirm("anna\taltra");
  });
  script.when(asks_again_after(1), [] {
    FRENAME("AWAY.DBF", "USERS.DBF");
    FERASE("USERS.NTX");
    confirm("");
  });
  script.when(asks_again_after(2), [] { press_key(VK_ESCAPE); });
  EXPECT_THROW(USER(true), Quit);
  EXPECT_THAT(boxes.texts(), ElementsAre("Utente non abilitato.", StartsWith("Impossibile aprire il file")));
  expect_no_rights();
}

TEST_F(Login, AnIdAloneIsNotCheckedAndItsMemoryFileIsMadeOnce) {
  set_variable("USR_COLORE", "blu");
  Script script;
  script.then([] { type_text(" bruno"); }).then([] {
    save_screenshot(login_dialog(), "login");
    press_key(VK_RETURN);
  });
  USER(false);
  EXPECT_EQ(SETUSER(), "BRUNO");
  EXPECT_EQ(file_bytes("BRUNO.USR"), save_variables("USR_COLORE"));

  user_context() = {};
  put_file("BRUNO.USR", "kept");
  log_in_as("bruno");
  EXPECT_EQ(file_bytes("BRUNO.USR"), "kept");
}

TEST_F(Login, AnIdOfWideLettersIsTakenWholeThoughTheFieldShowsLess) {
  Script script;
  script.then([] { type_text("mmmmmmmm"); }).then([] {
    save_screenshot(login_dialog(), "login_wide_id");
    press_key(VK_RETURN);
  });
  USER(false);
  EXPECT_EQ(SETUSER(), "MMMMMMMM");
}

TEST_F(Login, TheUserNamedUserDoesNotSwitchTheLoginOff) {
  log_in_as("user");
  EXPECT_TRUE(has_user_context());
  EXPECT_FALSE(file_exists("USER.USR"));
}

TEST_F(Login, AMemoryFileThatCannotBeSavedEndsTheProgram) {
  put_file("USER.USR", "");
  SETFILEATTRIBUTES("USER.USR", FILE_ATTRIBUTE_READONLY);
  EXPECT_THROW(USER(false), Quit);
  SETFILEATTRIBUTES("USER.USR", FILE_ATTRIBUTE_NORMAL);
  EXPECT_THAT(boxes.texts(), ElementsAre("Impossibile accedere al file USER.USR."));
}

TEST_F(Login, TheSwitchFileSkipsTheDialogAndIsFilledOnlyWhenEmpty) {
  set_variable("USR_COLORE", "blu");
  const struct {
    std::optional<bool> argument;
    std::string before;
    std::string after;
  } cases[] = {{true, " \r\n", save_variables("USR_*")}, {false, "kept", "kept"}, {std::nullopt, "", ""}};
  for (const auto& use : cases) {
    const Script no_dialog;
    user_context() = {};
    put_file("USER.USR", use.before);
    USER(use.argument);
    EXPECT_EQ(file_bytes("USER.USR"), use.after);
    EXPECT_EQ(get_variable("ACS_USER"), "USER");
    EXPECT_EQ(get_variable("ACS_TEMP"), temporary_folder() + SETUSER() + "\\");
  }
}

TEST_F(Login, AWorkFolderIsNeverOneThatExists) {
  // The names of the next moments are taken; more of them each time that making them outlasts those moments.
  for (int taken = 50;; taken *= 2) {
    DateTime moment = now();
    for (int count = 0; count < taken; ++count, moment.milliseconds += 10) {
      const std::string folder = temporary_folder() + unique_name_at(moment);
      CREATEDIR(folder);
      put_file(folder + "\\OTHERS", "");
    }
    if (file_exists(temporary_folder() + GETNEWFNAME() + "\\OTHERS")) break;
  }
  USER();
  EXPECT_EQ(get_variable("ACS_USER"), SETUSER());
  EXPECT_EQ(SETTEMP(), temporary_folder() + SETUSER() + "\\");
  EXPECT_EQ(DIRECTORY(SETTEMP() + "*.*").size(), 1U);
  EXPECT_THAT(DIRECTORY("*.*"), IsEmpty());
}

TEST_F(Login, AWorkFolderThatCannotBeMadeIsAnError) {
  SetEnvironmentVariableA("TEMP", (library.path() + "\\MISSING").c_str());
  EXPECT_THROW(USER(), Break);
  EXPECT_THAT(boxes.texts(), ElementsAre(StartsWith("Percorso ")));
  EXPECT_FALSE(has_user_context());
}

TEST_F(Login, AStartUpRemovesOnlyTheWorkFoldersOfProgramsThatAreGone) {
  ChildProcess crashed = start_peer("create-lock-table open-context +READY ?NEVER");
  ASSERT_TRUE(wait_for_signal("READY"));
  USER();
  const std::string first_page = SETTEMP() + "A.WMF";
  put_file(first_page, "page");
  USER();
  put_file(SETTEMP() + "A.WMF", "page");
  crashed.kill();
  ASSERT_EQ(work_folder_count(), 3U);

  EXPECT_EQ(start_peer("open-context").wait(), 0U);
  EXPECT_EQ(work_folder_count(), 2U);
  EXPECT_TRUE(file_exists(first_page));
  EXPECT_TRUE(file_exists(SETTEMP() + "A.WMF"));
}

TEST_F(Login, ShutDownRemovesTheWorkFolderAndWithASharedLockTableTheMemoryFile) {
  for (const bool shared : {false, true}) {
    std::optional<SharedLockTable> lock_table;
    if (shared) lock_table.emplace();
    user_context() = {};
    log_in_as("anna");
    put_file(SETTEMP() + "A.WMF", "page");
    VUKO_EXIT();
    EXPECT_EQ(work_folder_count(), 0U);
    EXPECT_EQ(file_exists("ANNA.USR"), !shared);
  }
}

}  // namespace
}  // namespace voltarix::test
