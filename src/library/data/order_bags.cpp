/*
 * Works on the orders of the selected work area through the runtime's order functions, so select
 * the area first. The lists are built anew at each call, and can be saved before the orders are
 * closed and added again later.
 */
#include "library/data/order_bags.h"

#include "library/core/names.h"
#include "runtime/file_names.h"
#include "runtime/text.h"
#include "system/file_system.h"
#include "win32/files.h"

namespace voltarix {
namespace {

std::string bag_file(const std::string& name) { return with_default_extension(name, kBagExtension); }

std::string comparable_path(const std::string& name) { return UPPER(FULLNAME(name)); }

}  // namespace

void ORDADD(const std::string& cBag) { ORDLISTADD(bag_file(cBag)); }

void ORDBUILD(const std::string& cBag, OrderOptions options) {
  // Turns FIELD -> NOME into NOME; the options are a copy, so the caller's key stays as it was.
  options.cKey = STRTRAN(options.cKey, "FIELD -> ");
  ORDCREATE(bag_file(cBag), options);
}

std::string ORDBAGNAME(int nOrder) { return order_bag_path(nOrder); }

std::string ORDBAGNAME(std::string_view cOrder) { return order_bag_path(cOrder); }

BagList ORDLIST() {
  BagList bags;
  // Numbers run from 1, and the first without a bag ends the list.
  for (int order = 1; !ORDBAGNAME(order).empty(); ++order) bags.push_back(ORDBAGNAME(order));
  return bags;
}

BagList ORDLIST(const std::string& cBag) {
  const std::string left_out = comparable_path(bag_file(cBag));
  BagList bags = ORDLIST();
  // Both sides are full paths in capitals, so articoli matches C:\APP\ARTICOLI.NTX when C:\APP is
  // current. Every entry of a bag with several orders goes.
  std::erase_if(bags, [&](const std::string& bag) { return comparable_path(bag) == left_out; });
  return bags;
}

void ORDLIST(const BagList& aBags) {
  for (const std::string& bag : aBags) ORDADD(bag);
}

bool ISINDEX(const std::string& cFile) { return file_exists(cFile); }

bool DELETEINDEX(const std::string& cFile) { return FERASE(cFile); }

bool COPYINDEX(const std::string& cFrom, const std::string& cTo) { return COPYFILE(cFrom, cTo); }

bool MOVEINDEX(const std::string& cFrom, const std::string& cTo) { return MOVEFILE(cFrom, cTo); }

}  // namespace voltarix
