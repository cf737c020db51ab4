// Run from a folder without "freeimage.dll": reports what the image routines answer before and after the
// file "later.dll" takes that name.

#include <filesystem>
#include <fstream>

#include "system/images.h"

namespace {

void try_both(std::ostream& report) {
  report << (voltarix::LOADIMG("source.png") ? "bitmap, " : "no bitmap, ");
  if (const auto saved = voltarix::SAVEIMG("source.png", "target.bmp", 0)) {
    report << (*saved ? "saved; " : "not saved; ");
  } else {
    report << "no library; ";
  }
}

}  // namespace

int main() {
  std::ofstream report("report.txt");
  try_both(report);
  std::filesystem::rename("later.dll", "freeimage.dll");
  try_both(report);
  voltarix::EXITFREEIMG();
}
