#include "system/ini.h"

#include <windows.h>

#include "system/file_system.h"
#include "win32/code_page.h"
#include "win32/files.h"

namespace voltarix {
namespace {

/// Reads a list of names, each ended by a zero byte, through `fill(buffer)`, which returns the count of
/// characters written. Windows tells a cut list only by filling the buffer, so a full one is read again.
template <typename Fill>
std::vector<std::string> read_names(const Fill& fill) {
  constexpr std::size_t kFirstSize = 4096;
  constexpr std::size_t kClosingZeros = 2;
  std::string buffer(kFirstSize, '\0');
  while (fill(buffer) + kClosingZeros >= buffer.size()) buffer.assign(buffer.size() * 2, '\0');

  std::vector<std::string> names;
  for (std::size_t at = 0; buffer[at] != '\0'; at += names.back().size() + 1) names.emplace_back(&buffer[at]);
  return names;
}

DWORD size_of(const std::string& buffer) { return static_cast<DWORD>(buffer.size()); }

/// Whether the profile calls take the name for a file of the Windows folder: one without a folder.
bool in_windows_folder(const std::string& name) { return name.find_first_of("\\/") == std::string::npos; }

std::string windows_folder_file(const std::string& name) {
  std::string folder(GetWindowsDirectoryA(nullptr, 0), '\0');
  folder.resize(GetWindowsDirectoryA(folder.data(), static_cast<UINT>(folder.size())));
  return folder + "\\" + name;
}

}  // namespace

std::string GETPVPROFSTRING(const std::string& cSection, const std::string& cKey, const std::string& cDefault,
                            const std::string& cIni) {
  std::string value(kMaxProfileValue + 1, '\0');
  value.resize(GetPrivateProfileStringA(cSection.c_str(), cKey.c_str(), cDefault.c_str(), value.data(),
                                        size_of(value), cIni.c_str()));
  return value;
}

bool WRITEPPROSTRING(const std::string& cSection, const std::string& cKey, const std::string& cValue,
                     const std::string& cIni) {
  const auto write = [&](const std::wstring& file) {
    return WritePrivateProfileStringW(to_wide(cSection).c_str(), to_wide(cKey).c_str(),
                                      to_wide(cValue).c_str(), file.c_str()) != FALSE;
  };
  // Only its owners write in the Windows folder, where Windows may keep a file of its own elsewhere: there
  // the file is written by its name, once it is known to be no link.
  if (in_windows_folder(cIni)) {
    return claim_own_file(windows_folder_file(cIni)) && write(to_wide(cIni));
  }
  // Elsewhere Windows would write the file by its name, and so through a link put there after any check.
  return write_through_copy(cIni, Existing::kKeep, write);
}

std::vector<std::string> GETPVPROFSECTION(const std::string& cSection, const std::string& cIni) {
  return read_names([&](std::string& buffer) {
    return GetPrivateProfileStringA(cSection.c_str(), nullptr, "", buffer.data(), size_of(buffer),
                                    cIni.c_str());
  });
}

std::vector<std::string> GETPVPROFSECTIONNAMES(const std::string& cIni) {
  return read_names(
      [&](std::string& buffer) { return GETPRIVATEPROFILESECTIONNAMES(buffer, buffer.size(), cIni); });
}

std::string GETPROFSTRING(const std::string& cSection, const std::string& cKey, const std::string& cDefault) {
  std::string value(kMaxProfileValue + 1, '\0');
  value.resize(
      GetProfileStringA(cSection.c_str(), cKey.c_str(), cDefault.c_str(), value.data(), size_of(value)));
  return value;
}

std::vector<std::string> profile_keys(const std::string& section) {
  return read_names([&](std::string& buffer) {
    return GetProfileStringA(section.c_str(), nullptr, "", buffer.data(), size_of(buffer));
  });
}

}  // namespace voltarix
