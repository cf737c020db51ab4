#include "library/data/system_lock.h"

#include <string>

#include "library/core/application.h"
#include "library/core/names.h"
#include "library/core/user_context.h"
#include "library/data/shared_access.h"
#include "library/data/table_files.h"
#include "runtime/error.h"
#include "tables/commands.h"
#include "win32/files.h"

namespace voltarix {
namespace {

constexpr int kLockArea = kLastWorkArea;
constexpr const char* kLocalLockTable = "NET";

/// The closing dot keeps the table engine from adding an extension.
std::string lock_table_name() {
  return std::string(file_exists(kSharedLockTable) ? kSharedLockTable : kLocalLockTable) + ".";
}

void write_lock_table(const std::string& file) {
  DBGEN(file, {{"LOCK", 'C', 1, 0}});
  DBOPEN(file, {.cAlias = kLocalLockTable, .lShared = true});
  DBAPP();
  DBCOMMIT();
  DBCLOSE();
}

}  // namespace

void SCREATE() {
  if (file_exists(kLocalLockTable) || file_exists(kSharedLockTable)) return;
  // The table gets its name only when it is complete, and of two programs only one can give it that name. The
  // draft is no temporary file by name, or the start-up of the other program would erase it.
  std::string draft;
  try {
    draft = create_unique_file("NET_", ".TMP");
    write_lock_table(draft);
    // Once renamed, the draft's name may be another program's.
    if (FRENAME(draft, kLocalLockTable)) return;
    if (!file_exists(kLocalLockTable)) raise_file_error(FileAction::kCreate, kLocalLockTable);
  } catch (const Break&) {
    DBCLOSE();
    FERASE(draft);
    quit_application();
  }
  FERASE(draft);
}

void SLOCK() {
  if (!has_user_context()) return;
  const SelectedArea area(kLockArea);
  DBOPEN(lock_table_name(), {.lShared = true});
  DBLOCK(true);
}

void SUNLOCK() {
  if (!has_user_context()) return;
  const SelectedArea area(kLockArea);
  DBCLOSE();
}

}  // namespace voltarix
