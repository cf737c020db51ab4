// table_worker NAME ROUNDS: one of several processes that work on PEOPLE at once. Each round appends a
// record, deletes every fifth of those, and raises one of the three counters that are the table's first
// records.

#include <string>
#include <thread>

#include "runtime/error.h"
#include "runtime/settings.h"
#include "tables/commands.h"
#include "tables/orders.h"
#include "win32/table_storage.h"

namespace voltarix {
namespace {

Value retry_appends(const Error& error) {
  if (error.genCode != gen_code::kAppendLock) throw UnhandledError(error);
  NETERR(true);
  return false;
}

void append(const std::string& name, int round) {
  do {
    DBAPPEND();
  } while (NETERR());
  FIELDPUT("NAME", name);
  FIELDPUT("AMOUNT", round);
  FIELDPUT("NOTES", "about " + name);
  if (round % 5 == 0) DBDELETE();
  DBUNLOCK();
}

void raise_counter(int record, const std::string& signature) {
  DBGOTO(record);
  FIELDGET("AMOUNT");  // A value read before the lock must not be the one that is raised.
  while (!(record == 1 ? FLOCK() : RLOCK())) std::this_thread::yield();
  FIELDPUT("AMOUNT", FIELDGET("AMOUNT").number() + 1);
  FIELDPUT("NOTES", signature + FIELDGET("NOTES").text());
  DBUNLOCK();
}

void work(const std::string& name, int rounds) {
  install_table_storage();
  settings().memo_extension = ".DBT";
  ERRORBLOCK(retry_appends);
  DBUSEAREA("people", {.lShared = true});
  ORDLISTADD("people");
  for (int round = 0; round < rounds; ++round) {
    append(std::to_string(round * 7919 % 1000) + name, round);
    raise_counter(1 + round % 3, name);
  }
  DBCLOSEALL();
}

}  // namespace
}  // namespace voltarix

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  voltarix::work(argv[1], std::stoi(argv[2]));
}
