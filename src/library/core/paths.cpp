/*
 * Tests names and reshapes paths, mostly as plain text, on top of the runtime's file functions.
 * The short-name test starts from the long-name test and adds its own limits. Only DIR changes
 * shared state, the process's current folder, and it puts that back.
 */
#include "library/core/paths.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "runtime/text.h"
#include "system/file_system.h"
#include "win32/files.h"

namespace voltarix {
namespace {

constexpr std::size_t kDriveLength = 2;
constexpr std::size_t kMaxShortName = 8;
constexpr std::string_view kNeverInNames = R"("*/:<>?\|)";
constexpr std::string_view kOnlyInLongNames = " +,.";
constexpr std::array<std::string_view, 11> kDeviceNames{"NUL",  "CON",  "PRN",  "AUX",  "LPT1", "LPT2",
                                                        "LPT3", "COM1", "COM2", "COM3", "COM4"};

}  // namespace

std::string CURPATH(const std::string& cDrive) {
  const std::string folder = CURDIR(cDrive);
  return folder.empty() ? "\\" : "\\" + folder + "\\";
}

bool DIR(const std::string& cDir) {
  // Kept in wide characters, since its name may hold letters that the code page lacks.
  const std::filesystem::path saved = std::filesystem::current_path();
  if (!SETCURDIR(cDir)) return false;
  SetCurrentDirectoryW(saved.c_str());
  return true;
}

std::string FULLPATH(const std::string& cFile) {
  const std::string path = FULLNAME(cFile);
  const auto separator = path.rfind('\\');
  if (separator == std::string::npos) return "";
  return path.substr(0, separator == kDriveLength ? separator + 1 : separator);
}

bool FNAME(std::string_view cName) {
  const std::string name = ALLTRIM(cName);
  // The dot is among the refused characters, which rules out an extension.
  return LFNFNAME(name) && name.size() <= kMaxShortName &&
         name.find_first_of(kOnlyInLongNames) == std::string::npos &&
         std::ranges::all_of(name, [](unsigned char character) { return character <= '~'; });
}

bool LFNFNAME(std::string_view cName) {
  // Only blanks are trimmed: a control character is no blank, and no rule refuses it.
  const std::string name = UPPER(ALLTRIM(cName));
  return !name.empty() && name.find_first_of(kNeverInNames) == std::string::npos &&
         std::ranges::find(kDeviceNames, name) == kDeviceNames.end();
}

std::string SHORTPATH(std::string_view cPath, std::size_t nLen) {
  const std::string path = RTRIM(cPath);
  if (path.size() <= nLen) return PADR(path, nLen);

  const std::string head = (path.starts_with('\\') ? "" : path.substr(0, kDriveLength)) + "\\...";
  // With nLen 16, C:\APP\ARCHIVE\FILE.DBF keeps its last 10 characters, E\FILE.DBF; the cut at the
  // separator then gives C:\...\FILE.DBF and one blank.
  std::string tail = path.substr(path.size() - (nLen - std::min(nLen, head.size())));
  if (const auto separator = tail.find('\\'); separator != std::string::npos) tail.erase(0, separator);
  return PADR(head + tail, nLen);
}

std::vector<std::string> WILDEXP(const std::vector<std::string>& aMasks) {
  std::vector<std::string> names;
  for (const std::string& mask : aMasks) {
    // A file that matches two masks is listed twice.
    for (const DirectoryEntry& file : DIRECTORY(mask, {.hidden = true})) names.push_back(file.name);
  }
  return names;
}

}  // namespace voltarix
