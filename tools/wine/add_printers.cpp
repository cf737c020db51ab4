// Installs PostScript printers on the port LPT1: of a Wine prefix, for 32-bit and 64-bit programs. The last
// one becomes the default.

#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <string>

namespace {

bool add_printer(std::string name, std::string ppd_file) {
  std::string driver_file = "wineps.drv";
  std::string data_type = "RAW";
  // A program finds its printer's driver only under the environment of its own kind.
  for (std::string environment : {"Windows NT x86", "Windows x64"}) {
    DRIVER_INFO_3A driver{.cVersion = 3,
                          .pName = name.data(),
                          .pEnvironment = environment.data(),
                          .pDriverPath = driver_file.data(),
                          .pDataFile = ppd_file.data(),
                          .pConfigFile = driver_file.data(),
                          .pDefaultDataType = data_type.data()};
    if (!AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                             APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY)) {
      return false;
    }
  }

  std::string port = "LPT1:";
  std::string processor = "WinPrint";
  PRINTER_INFO_2A printer{.pPrinterName = name.data(),
                          .pPortName = port.data(),
                          .pDriverName = name.data(),
                          .pPrintProcessor = processor.data(),
                          .pDatatype = data_type.data()};
  HANDLE added = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
  return added != nullptr && ClosePrinter(added) && SetDefaultPrinterA(name.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fputs("usage: add_printers NAME PPD_FILE [NAME PPD_FILE]...\n", stderr);
    return 2;
  }
  for (int i = 1; i < argc; i += 2) {
    if (!add_printer(argv[i], argv[i + 1])) {
      std::fprintf(stderr, "cannot add the printer %s: error %lu\n", argv[i], GetLastError());
      return 1;
    }
  }
  return 0;
}
