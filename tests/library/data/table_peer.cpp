// A second program on the tables of the current folder. Its arguments are steps, done in turn; see `kSteps`.

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "library/core/application.h"
#include "library/core/user_context.h"
#include "library/data/shared_access.h"
#include "library/data/system_lock.h"
#include "tests/support/wait_for.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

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
};

/// "+NAME" creates the file NAME and "?NAME" waits for it, to keep in step with the test.
void take(const std::string& step) {
  const std::string signal = step.substr(1);
  if (step.starts_with('+')) {
    FCREATE(signal);
  } else if (step.starts_with('?')) {
    if (!wait_for([&] { return file_exists(signal); })) quit_application();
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
