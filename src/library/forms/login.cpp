#include "library/forms/login.h"

#include <string>
#include <utility>

#include "controls/edit_field.h"
#include "kit/dialog.h"
#include "library/core/application.h"
#include "library/core/messages.h"
#include "library/core/names.h"
#include "library/core/paths.h"
#include "library/core/user_context.h"
#include "library/core/validation.h"
#include "library/core/work_folder.h"
#include "library/data/order_bags.h"
#include "library/data/shared_access.h"
#include "library/data/system_lock.h"
#include "library/data/table_files.h"
#include "library/text/crypt.h"
#include "runtime/error.h"
#include "runtime/memory_variables.h"
#include "runtime/text.h"
#include "win32/files.h"

namespace voltarix {
namespace {

/// While this memory file exists, nobody is asked to log in.
constexpr const char* kNoLoginFile = "USER.USR";

constexpr int kUserFieldId = 101;
constexpr int kPasswordFieldId = 102;
constexpr std::size_t kUserLength = 8;
constexpr std::size_t kPasswordLength = 10;

/// What the dialog edits, padded to the length of its fields.
struct Credentials {
  std::string user = SPACE(kUserLength);
  std::string password = SPACE(kPasswordLength);
};

/// A row of USERS.
struct Account {
  std::string password;
  Value level;
};

void save_user_variables(const std::string& file) {
  try {
    if (!write_file(file, save_variables("USR_*"))) raise_file_error(FileAction::kCreate, file);
  } catch (const Break&) {
    quit_application();
  }
}

/// What `read` finds in USERS; nothing after an error, which the user has then been shown.
template <typename Read>
std::optional<std::invoke_result_t<Read>> from_users(Read read) {
  std::optional<std::invoke_result_t<Read>> result;
  try {
    DBOPEN("USERS", {.lShared = true});
    ORDADD("USERS");
    result.emplace(read());
  } catch (const Break&) {
    result.reset();
  }
  DBCLOSE();
  return result;
}

Credentials blank_credentials_of_users() {
  const std::optional<Credentials> blank = from_users([] {
    if (DBEOF()) throw Break{};  // Nobody could ever log in.
    return Credentials{SPACE(FIELDGET("USERID").text().size()), SPACE(FIELDGET("PASSWD").text().size())};
  });
  if (!blank) quit_application();
  return *blank;
}

std::optional<Account> seek_account(const std::string& user) {
  if (!DBSEEK(CRYPT(user))) return std::nullopt;
  return Account{CRYPT(FIELDGET("PASSWD")).text(), FIELDGET("LEVEL")};
}

void add_required_field(TDialog& dialog, const std::string& name, GetOptions options) {
  options.bChange = [&dialog](auto&&...) { dialog.lModify = true; };
  TGet& field = TGet::ReDefine(dialog, options);
  field.cVarName = name;
  field.Cargo = [](TControl& control) { return !EMPTY(control.VarGet()); };
}

/// False when the user cancels.
bool ask(Credentials& typed, bool with_password) {
  TDialog dialog({.cResName = with_password ? "UTENTE2" : "UTENTE"});
  add_required_field(dialog, "cUser", {.nId = kUserFieldId, .bSetGet = typed.user, .cPicture = "@!"});
  if (with_password) {
    add_required_field(dialog, "cPasswd",
                       {.nId = kPasswordFieldId, .bSetGet = typed.password, .lPassword = true});
  }
  bind_ok_and_cancel(dialog);
  dialog.Activate({.lCentered = true, .bValid = valid_clause(dialog), .lResize16 = true});
  typed.user = UPPER(typed.user);  // The picture does not reach pasted text.
  return dialog.nResult != kDialogCancel;
}

bool refuse(const std::string& reason) {
  POPMSG(reason, kMessageInfo);
  return false;
}

/// Grants the account's rights when the password is its own, and otherwise tells the user why not.
bool authenticate(Credentials& typed) {
  if (!ISTABLE("USERS.DBF")) return refuse("Utente non abilitato.");
  const auto answer = from_users([&] { return seek_account(typed.user); });
  if (!answer) return false;
  const std::optional<Account>& account = *answer;
  if (!account) return refuse("Utente non abilitato.");
  if (typed.password != account->password) {
    typed.password = SPACE(typed.password.size());
    return refuse("Password non corretta.");
  }
  set_variable("ACS_PASSWD", account->password);
  set_variable("ACS_LEVEL", account->level);
  return true;
}

bool accept(Credentials& typed, bool with_password) {
  if (!LFNFNAME(typed.user)) return refuse("Identificativo utente non valido.");
  return !with_password || authenticate(typed);
}

/// Asks until a user is accepted, and returns the id.
std::string log_in(bool with_password) {
  Credentials typed = with_password ? blank_credentials_of_users() : Credentials{};
  do {
    if (!ask(typed, with_password)) quit_application();
  } while (!accept(typed, with_password));
  return ALLTRIM(typed.user);
}

/// Without an id, the name of the work folder serves as one.
void open_context(const std::optional<std::string>& user) {
  SLOCK();
  WorkFolder folder = create_work_folder();
  UserContext& context = user_context();
  if (context.hUserFile) context.earlier_files.push_back(std::move(context.hUserFile));
  context.hUserFile = std::move(folder.held_file);
  context.cUserId = user.value_or(folder.name);
  context.cWorkFolder = folder.path;
  set_variable("ACS_TEMP", folder.path);
  SUNLOCK();
}

}  // namespace

void USER(std::optional<bool> lCheckPasswd) {
  if (file_exists(kNoLoginFile)) {
    const std::optional<std::string> saved = MEMOREAD(kNoLoginFile);
    if (lCheckPasswd.has_value() && saved && is_blank(*saved)) save_user_variables(kNoLoginFile);
    open_context(std::nullopt);
    return;
  }

  open_context(lCheckPasswd.has_value() ? std::optional(log_in(*lCheckPasswd)) : std::nullopt);
  set_variable("ACS_USER", SETUSER());
  const std::string memory_file = SETUSER() + kUserFileExtension;
  // The user "USER" gets no memory file: it would switch the login off for everyone.
  if (lCheckPasswd.has_value() && memory_file != kNoLoginFile && !file_exists(memory_file)) {
    save_user_variables(memory_file);
  }
}

}  // namespace voltarix
