// Another copy of a program on the table of the browse rig: appends one row for each number it is given, each
// with a key that sorts above every row the rig made, and ends.

#include <cstdlib>
#include <string>

#include "library/core/application.h"
#include "runtime/error.h"
#include "tables/commands.h"
#include "tables/orders.h"

int main(int argc, char** argv) {
  using namespace voltarix;
  bool finished = false;
  run_application([&] {
    DBUSEAREA("ROWS", {.lShared = true});
    ORDLISTADD("ROWS");
    for (int index = 1; index < argc; ++index) {
      DBAPPEND();
      if (NETERR()) return;
      FIELDPUT("KEY", "M      0");
      FIELDPUT("NUMBER", std::stoi(argv[index]));
      DBUNLOCK();
    }
    DBCLOSEAREA();
    finished = true;
  });
  return finished ? EXIT_SUCCESS : EXIT_FAILURE;
}
