// A second program on the tables of the current folder. Its arguments are steps, done in turn; see `kSteps`.

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "library/core/application.h"
#include "library/core/user_context.h"
#include "library/data/pack.h"
#include "library/data/shared_access.h"
#include "library/data/system_lock.h"
#include "library/data/table_files.h"
#include "library/forms/login.h"
#include "tests/library/data/watched_storage.h"
#include "tests/support/wait_for.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

/// Appends 50 records to CODES, each with the next code.
void take_codes() {
  DBOPEN("CODES", {.lShared = true});
  for (int count = 0; count < 50; ++count) {
    const std::string code = NEXTCODE();
    DBAPP();
    FIELDPUT("CODICE", code);
    DBUNLOCK();
  }
}

/// Dies when the memo file of ITEMS has been replaced, and the table file has not.
void die_packing() {
  bool memo_replaced = false;
  const WatchedStorage watched([&](const std::string& action, const std::string& path) {
    if (memo_replaced) TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    memo_replaced = (action == "rename" && path.ends_with("\177.DBT")) ||
                    (action == "flush" && path.ends_with("ITEMS.DBT"));
  });
  __MPACK("ITEMS");
}

/// Dies before the change number `last` of a pack of ITEMS that makes, renames, flushes or erases a file.
void die_packing_at(int last) {
  int change = 0;
  const WatchedStorage watched([&](const std::string& action, const std::string&) {
    if (action != "write" && action != "truncate" && ++change == last)
      TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
  });
  __MPACK("ITEMS");
}

const std::map<std::string, std::function<void()>> kSteps = {
    {"open", [] { DBOPEN("ITEMS", {.lShared = true}); }},
    {"open-exclusive", [] { DBOPEN("ITEMS"); }},
    {"lock-record", [] { DBLOCK(true); }},
    {"append", DBAPP},
    {"skip", [] { DBSKIP(); }},
    {"delete", [] { DBDEL(); }},
    {"create-lock-table", SCREATE},
    {"log-in", [] { SETUSER("PEER"); }},
    {"take-system-lock", SLOCK},
    {"open-context", [] { USER(); }},
    {"take-codes", take_codes},
    {"die-packing", die_packing},
};

/// "+NAME" creates the file NAME and "?NAME" waits for it, to keep in step with the test; "-NAME" erases the
/// file NAME, as the start-up's clean-up does; "die-packing-at-N" packs ITEMS and dies before its change
/// number N.
void take(const std::string& step) {
  const std::string signal = step.substr(1);
  if (step.starts_with('-')) {
    FERASE(signal);
  } else if (step.starts_with('+')) {
    FCREATE(signal);
  } else if (step.starts_with('?')) {
    if (!wait_for([&] { return file_exists(signal); })) quit_application();
  } else if (step.starts_with("die-packing-at-")) {
    die_packing_at(std::stoi(step.substr(std::string_view("die-packing-at-").size())));
  } else {
    kSteps.at(step)();
  }
}

}  // namespace
}  // namespace voltarix::test

int main(int argc, char** argv) {
  bool finished = false;
  voltarix::run_application([&] {
    for (int index = 1; index < argc; ++index) voltarix::test::take(argv[index]);
    finished = true;
  });
  return finished ? EXIT_SUCCESS : EXIT_FAILURE;
}
