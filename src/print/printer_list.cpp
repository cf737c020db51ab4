/*
 * Looks up the installed printers in the system profile and opens one by name. A name from
 * ADEVNAMES serves as the key with which open_printer finds the driver and the port.
 */
#include "print/printer_list.h"

#include <algorithm>

#include "kit/printing.h"
#include "library/core/messages.h"
#include "runtime/text.h"
#include "system/ini.h"

namespace voltarix {
namespace {

// The profile section with an entry "name=driver,port" for each printer.
constexpr const char* kDevices = "Devices";

}  // namespace

std::vector<std::string> ADEVNAMES() {
  std::vector<std::string> names = {""};
  for (const std::string& name : profile_keys(kDevices)) names.push_back(RTRIM(name));
  // The empty text sorts before any name, so it is still first afterwards.
  std::ranges::sort(names);
  return names;
}

bool PSETUP() { return PRINTERSETUP() != nullptr; }

OwnedDC open_printer(const std::string& cModel) {
  const std::string entry = GETPROFSTRING(kDevices, cModel);
  // For the entry "winspool,Ne00:" the driver is "winspool" and the port "Ne00:".
  return PRINTERDCFROMNAME(STRTOKEN(entry, 1, ','), cModel, STRTOKEN(entry, 2, ','));
}

void report_missing_printer(const std::string& cModel) {
  POPMSG("Impossibile trovare la stampante " + cModel + ".", kMessageInfo);
}

}  // namespace voltarix
