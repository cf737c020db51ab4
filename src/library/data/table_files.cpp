#include "library/data/table_files.h"

#include <cmath>

#include "library/core/names.h"
#include "library/data/order_bags.h"
#include "library/data/shared_access.h"
#include "runtime/error.h"
#include "system/file_system.h"
#include "tables/commands.h"
#include "tables/replacement.h"
#include "win32/files.h"

namespace voltarix {
namespace {

constexpr const char* kCodeField = "CODICE";
constexpr int kCodeWidth = 10;
constexpr double kCodeCount = 1e10;

/// Runs `work` with another order current. Not a guard: changing the order can raise an error.
template <typename Work>
auto in_order(int order, Work work) {
  const int previous = ORDNUMBER();
  ORDSETFOCUS(order);
  try {
    const auto result = work();
    ORDSETFOCUS(previous);
    return result;
  } catch (const Break&) {
    ORDSETFOCUS(previous);
    throw;
  }
}

double last_code() {
  DBGOBOTTOM();
  while (EMPTY(FIELDGET(kCodeField)) && !DBBOF()) DBSKIP(-1);
  return VAL(FIELDGET(kCodeField).text());
}

bool is_set_aside(const std::string& file) {
  return file_exists(file + kKeptTableSuffix) && file_exists(file + kWaitingTableSuffix);
}

}  // namespace

void DBGEN(const std::string& cFile, const std::vector<Field>& aStruct, std::uint64_t nBytes) {
  if (ISFULL(drive_of(cFile), nBytes)) throw Break{};
  DBCREATE(cFile, aStruct);
}

void DBCLOSE() {
  if (!USED()) return;
  DBCLOSEAREA();
  DELETEINDEX(view_bag_name(SELECT()));
}

void DBCLOSE(const std::string& cAlias) {
  const int number = SELECT(cAlias);
  if (number == 0) return;
  const SelectedArea area(number);
  DBCLOSE();
}

void DBZAP() {
  const BagList bags = ORDLIST();
  const int order = ORDNUMBER();
  const KeptScope scope;
  __DBZAP();
  ORDLISTCLEAR();
  ORDLIST(bags);
  ORDSETFOCUS(order);
  scope.set_on_current_order();
  DBGOTOP();
}

std::string NEXTCODE(bool lLock) {
  // The end of file has no number of its own: another program may append while this one waits for the lock.
  const int record = DBEOF() ? 0 : RECNO();
  if (lLock) DBLOCK(false);
  const double last = in_order(0, last_code);
  DBGOTO(record);
  if (lLock) {
    DBLOCK(true);
  } else {
    DBUNLOCK();
  }
  return STR(std::fmod(last + 1, kCodeCount), kCodeWidth);
}

int TOTREC(bool lFirstOrder) {
  if (!lFirstOrder) return ORDKEYCOUNT();
  const KeptScope scope;
  return in_order(1, [&] {
    scope.set_on_current_order();
    return ORDKEYCOUNT();
  });
}

bool ISTABLE(const std::string& cFile) {
  // The second look at the table is for a pack that ends in between.
  return file_exists(cFile) || is_set_aside(cFile) || file_exists(cFile);
}

bool DELETETABLE(const std::string& cFile) {
  const bool was_set_aside = FERASE(cFile + kWaitingTableSuffix) && !file_exists(cFile);
  return was_set_aside || FERASE(cFile);
}

bool COPYTABLE(const std::string& cFrom, const std::string& cTo) { return COPYFILE(cFrom, cTo); }

bool MOVETABLE(const std::string& cFrom, const std::string& cTo) { return MOVEFILE(cFrom, cTo); }

}  // namespace voltarix
