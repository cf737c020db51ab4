#include "kit/printing.h"

#include <commdlg.h>

#include <algorithm>
#include <cstring>

#include "kit/kept_exception.h"

namespace voltarix {
namespace {

using OwnedGlobal = Owned<HGLOBAL, GlobalFree>;

/// The content of a block of global memory, or null for a null block.
template <typename Content>
class Locked {
 public:
  explicit Locked(const OwnedGlobal& block)
      : block_(block.get()), content_(block ? static_cast<const Content*>(GlobalLock(block_)) : nullptr) {}
  ~Locked() {
    if (content_ != nullptr) GlobalUnlock(block_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

  const Content* get() const { return content_; }

 private:
  HGLOBAL block_;
  const Content* content_;
};

/// A printer as the system's print dialog describes it. Both blocks are null while there is none.
struct PrinterChoice {
  OwnedGlobal names;     // DEVNAMES
  OwnedGlobal settings;  // DEVMODEA

  std::string Name(WORD DEVNAMES::*offset) const {
    const Locked<DEVNAMES> locked(names);
    if (locked.get() == nullptr) return {};
    return reinterpret_cast<const char*>(locked.get()) + locked.get()->*offset;
  }

  /// Lets the print dialog, which may replace the blocks, work on this choice. Gives its device context.
  OwnedDC Ask(DWORD flags) {
    PRINTDLGA request{.lStructSize = sizeof(PRINTDLGA),
                      .hwndOwner = GetActiveWindow(),
                      .hDevMode = settings.release(),
                      .hDevNames = names.release(),
                      .Flags = flags};
    PrintDlgA(&request);
    settings.reset(request.hDevMode);
    names.reset(request.hDevNames);
    OwnedDC dc(request.hDC);
    // The dialog serves the program's windows meanwhile.
    rethrow_kept_exception();
    return dc;
  }
};

PrinterChoice& choice_so_far() {
  static PrinterChoice choice;
  return choice;
}

PrinterChoice& current_printer() {
  PrinterChoice& choice = choice_so_far();
  if (!choice.names) choice.Ask(PD_RETURNDEFAULT);
  return choice;
}

/// The part of the settings that every driver understands; what follows it is private to their own driver.
DEVMODEA settings_for(const std::string& model, const DEVMODEA& settings) {
  DEVMODEA common{};
  std::memcpy(&common, &settings, std::min<std::size_t>(settings.dmSize, sizeof common));
  common.dmSize = sizeof common;
  common.dmDriverExtra = 0;
  lstrcpynA(reinterpret_cast<char*>(common.dmDeviceName), model.c_str(), CCHDEVICENAME);
  return common;
}

}  // namespace

OwnedDC GETPRINTDEFAULT() {
  const PrinterChoice& printer = current_printer();
  if (!printer.names) return nullptr;
  return PRINTERDCFROMNAME(printer.Name(&DEVNAMES::wDriverOffset), printer.Name(&DEVNAMES::wDeviceOffset),
                           printer.Name(&DEVNAMES::wOutputOffset));
}

std::string PRNGETNAME() { return current_printer().Name(&DEVNAMES::wDeviceOffset); }

OwnedDC PRINTERDCFROMNAME(const std::string& cDriver, const std::string& cModel, const std::string& cPort) {
  const auto open = [&](const DEVMODEA* settings) {
    return OwnedDC(CreateDCA(cDriver.c_str(), cModel.c_str(), cPort.c_str(), settings));
  };
  const PrinterChoice& current = choice_so_far();
  const Locked<DEVMODEA> settings(current.settings);
  if (settings.get() == nullptr || cModel == current.Name(&DEVNAMES::wDeviceOffset))
    return open(settings.get());
  const DEVMODEA common = settings_for(cModel, *settings.get());
  return open(&common);
}

POINT PRNOFFSET(HDC hDC) {
  return {.x = GetDeviceCaps(hDC, PHYSICALOFFSETX), .y = GetDeviceCaps(hDC, PHYSICALOFFSETY)};
}

OwnedDC PRINTERSETUP() { return current_printer().Ask(PD_PRINTSETUP | PD_RETURNDC); }

}  // namespace voltarix
