#include "library/core/lifecycle.h"

#include <windows.h>

#include <string>

#include "library/core/held_file.h"
#include "library/core/names.h"
#include "library/core/removal.h"
#include "library/core/user_context.h"
#include "library/data/order_bags.h"
#include "runtime/memory_variables.h"
#include "runtime/settings.h"
#include "system/file_system.h"
#include "tables/commands.h"
#include "win32/files.h"

namespace voltarix {
namespace {

void fix_settings() {
  Settings& set = settings();
  set.default_driver = "DBFCDX";
  set.lock_scheme = 2;
  set.memo_type = MemoType::kFpt;
  set.memo_extension = ".DBT";
  set.auto_share = 0;
  set.confirm = true;
  set.date_format = set.century ? "dd/mm/yyyy" : "dd/mm/yy";
  set.deleted = true;
  set.epoch = 1980;
  set.file_case = FileCase::kUpper;
  set.margin = 5;
}

void create_access_variables() {
  set_variable("ACS_USER", "USER");
  set_variable("ACS_TEMP", "");
  set_variable("ACS_PASSWD", "");
  set_variable("ACS_LEVEL", 1);
}

/// `folder` is empty or ends in a backslash.
void erase_matching(const std::string& folder, const std::string& mask) {
  for (const DirectoryEntry& file : DIRECTORY(folder + mask)) FERASE(folder + file.name);
}

/// A running program holds its file, so that goes first: while it stays, so does everything beside it. A link
/// in the folder, to a file or a dangling one, is never erased through (FERASE), so under Wine it stays, and
/// with it the folder.
void remove_if_abandoned(const std::string& work_folder) {
  // A folder that is empty now may be in the making, and be held and filled a moment later.
  if (file_exists(work_folder + "\\*.*")) {
    if (!FERASE(work_folder + "\\" + kHeldFileName) && FERROR() != ERROR_FILE_NOT_FOUND) return;
    DELDIR(work_folder);
  }
  REMOVEDIR(work_folder);
}

void remove_leftovers() {
  const std::string mask = kTemporaryMark + std::string("*.*");
  // Another program in this folder may be using some of them still, such as the pages of its preview.
  for (const DirectoryEntry& file : DIRECTORY(mask)) erase_unless_held(file.name);
  for (const DirectoryEntry& entry : DIRECTORY(temporary_folder() + mask, {.folders = true})) {
    const std::string path = temporary_folder() + entry.name;
    // No program makes its work folder a link: what one leads to is never emptied, and the link goes as
    // itself where the system can do that (Windows). Under Wine it stays.
    if (entry.is_folder() && entry.is_link()) {
      remove_folder_link(path);
    } else if (entry.is_folder()) {
      remove_if_abandoned(path);
    }
  }
}

void close_user_context() {
  UserContext& context = user_context();
  context.hUserFile.reset();
  // An empty work folder is the current one, where the application keeps its data.
  if (context.cWorkFolder.empty()) return;
  std::string folder = context.cWorkFolder;
  if (folder.ends_with('\\')) folder.pop_back();
  // The files seen through a work folder given as a link are another folder's, and stay. The link goes as
  // itself where the system can do that (Windows); under Wine it stays. A link inside a work folder stays
  // there too.
  if (is_link(folder)) {
    remove_folder_link(folder);
  } else {
    erase_matching(context.cWorkFolder, "*.*");
    REMOVEDIR(folder);
  }
  if (file_exists(kSharedLockTable)) FERASE(context.cUserId + kUserFileExtension);
}

}  // namespace

void VUKO_INIT() {
  fix_settings();
  create_access_variables();
  remove_leftovers();
  SetErrorMode(SEM_FAILCRITICALERRORS);
}

void RDDSYS() {}

void VUKO_EXIT() {
  CLOSEALL();
  if (has_user_context()) close_user_context();
}

void CLOSEALL() {
  DBCLOSEALL();
  const std::string& folder = user_context().cWorkFolder;
  for (const DirectoryEntry& bag : DIRECTORY(folder + view_order_prefix() + "*" + kBagExtension)) {
    DELETEINDEX(folder + bag.name);
  }
}

}  // namespace voltarix
