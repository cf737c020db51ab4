#include "tests/support/scratch_folder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>

#include <exception>
#include <string_view>
#include <utility>
#include <vector>

#include "system/file_system.h"
#include "tests/support/host_shell.h"
#include "win32/files.h"
#endif

namespace voltarix::test {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32

/// The entries of a folder with their attributes, without "." and "..".
std::vector<std::pair<fs::path, DWORD>> entries(const fs::path& folder) {
  std::vector<std::pair<fs::path, DWORD>> found_entries;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((folder / L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return found_entries;
  do {
    const std::wstring_view name = static_cast<const wchar_t*>(found.cFileName);
    if (name != L"." && name != L"..") found_entries.emplace_back(folder / name, found.dwFileAttributes);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return found_entries;
}

/// Takes a link to a folder away. Wine can address only the folder that it leads to, so there the host
/// unlinks it.
void unlink_folder(const fs::path& link) {
  if (remove_folder_link(link.string())) return;
  try {
    host_shell("rm -- " + host_path(link.string()));
  } catch (const std::exception&) {
    // The folder then stays with the link in it, and what the link leads to stays too.
  }
}

/// Removes a folder and all it holds, read-only files too. A link is removed as a link: what it points to
/// may lie outside, and the standard library's removal would empty it. Wine shows a link to a file as that
/// file and lists no dangling one, so the file calls leave both, and the host unlinks what they leave.
void remove_tree(const fs::path& folder) {
  for (const auto& [entry, attributes] : entries(folder)) {
    const bool is_link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (!is_link) set_own_attributes(entry.wstring(), FILE_ATTRIBUTE_NORMAL);
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      erase_own_entry(entry.wstring());
    } else if (is_link) {
      unlink_folder(entry);
    } else {
      remove_tree(entry);
    }
  }
  if (RemoveDirectoryW(folder.c_str()) || GetLastError() != ERROR_DIR_NOT_EMPTY) return;
  try {
    host_shell("rm -rf -- " + host_path(folder.string()));
  } catch (const std::exception&) {
    // The folder then stays, and what its links lead to stays too.
  }
}

#else

void remove_tree(const fs::path& folder) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

#endif

}  // namespace

ScratchFolder::ScratchFolder() : previous_(fs::current_path()) {
  std::random_device random;
  do {
    path_ = fs::temp_directory_path() / ("scratch" + std::to_string(random()));
  } while (!fs::create_directory(path_));
  fs::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  remove_tree(path_);
}

void put_file(const std::string& name, std::string_view bytes) {
  std::ofstream file(name, std::ios::binary);
  if (!(file << bytes << std::flush)) throw std::runtime_error("cannot write " + name);
}

std::string file_bytes(const std::string& name) {
  const std::ifstream file(name, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + name);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace voltarix::test
