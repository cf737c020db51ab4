#include "library/data/table_files.h"

#include "library/core/names.h"
#include "library/data/order_bags.h"
#include "runtime/error.h"
#include "tables/commands.h"
#include "win32/files.h"

namespace voltarix {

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

}  // namespace voltarix
