#include "win32/files.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "runtime/error.h"
#include "runtime/file_names.h"
#include "runtime/settings.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

constexpr char kEndOfText = '\x1a';
constexpr std::size_t kMaxTransfer = 16 * 1024 * 1024;

DWORD last_file_error = ERROR_SUCCESS;

/// Keeps for FERROR the outcome of the Windows call just made.
bool note_outcome(bool worked) {
  last_file_error = worked ? ERROR_SUCCESS : GetLastError();
  return worked;
}

OwnedHandle open_file(const std::string& name, DWORD access, DWORD sharing, DWORD disposition) {
  const std::string path = apply_file_case(name);
  OwnedHandle file = own_valid(
      CreateFileA(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
  note_outcome(file != nullptr);
  return file;
}

/// Whether a failed look-up means that the name is free, rather than that Windows could not look.
bool is_nothing_there(DWORD error) {
  return error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

struct FileLookUp {
  std::optional<bool> exists;
  DWORD error = ERROR_SUCCESS;
};

FileLookUp find_file(const std::string& name) {
  DWORD error = ERROR_SUCCESS;
  if (file_name_part(name).find_first_of("*?") != std::string::npos) {
    if (!DIRECTORY(name, {.hidden = true, .system = true}).empty()) return {true};
    error = FERROR();
  } else {
    const DWORD attributes = GetFileAttributesA(apply_file_case(name).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return {(attributes & FILE_ATTRIBUTE_DIRECTORY) == 0};
    error = GetLastError();
  }
  return {is_nothing_there(error) ? std::optional(false) : std::nullopt, error};
}

DWORD next_transfer(std::size_t remaining) { return static_cast<DWORD>(std::min(remaining, kMaxTransfer)); }

int gen_code_of(FileAction action) {
  switch (action) {
    case FileAction::kOpen:
      return gen_code::kOpen;
    case FileAction::kCreate:
      return gen_code::kCreate;
    case FileAction::kRead:
      return gen_code::kRead;
    case FileAction::kWrite:
      break;
  }
  return gen_code::kWrite;
}

DWORD attributes_left_out(DirectoryFilter filter) {
  return (filter.hidden ? 0 : FILE_ATTRIBUTE_HIDDEN) | (filter.system ? 0 : FILE_ATTRIBUTE_SYSTEM) |
         (filter.folders ? 0 : FILE_ATTRIBUTE_DIRECTORY);
}

bool has_drive_letter(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

/// The whole path of the current folder of `drive`, or of the current drive.
std::string full_current_folder(const std::string& drive) {
  const std::string name = drive + ".";
  std::string path(GetFullPathNameA(name.c_str(), 0, nullptr, nullptr), '\0');
  path.resize(GetFullPathNameA(name.c_str(), static_cast<DWORD>(path.size()), path.data(), nullptr));
  return path;
}

}  // namespace

std::string apply_file_case(std::string_view path) {
  if (settings().file_case != FileCase::kUpper) return std::string(path);
  return folder_part(path) + UPPER(file_name_part(path));
}

DWORD FERROR() { return last_file_error; }

void raise_file_error(FileAction action, const std::string& name, DWORD os_code) {
  const bool disk_full = os_code == ERROR_DISK_FULL || os_code == ERROR_HANDLE_DISK_FULL;
  Error error = base_error(gen_code_of(action), disk_full ? sub_code::kDiskFull : sub_code::kFile, "");
  error.osCode = static_cast<int>(os_code);
  error.fileName = name;
  raise_error(error);
}

std::optional<bool> look_up_file(const std::string& name) {
  const FileLookUp found = find_file(name);
  last_file_error = found.error;
  return found.exists;
}

bool file_exists(const std::string& name) { return find_file(name).exists.value_or(false); }

std::vector<DirectoryEntry> DIRECTORY(const std::string& mask, DirectoryFilter filter) {
  WIN32_FIND_DATAA found{};
  HANDLE first = FindFirstFileA(apply_file_case(mask).c_str(), &found);
  if (!note_outcome(first != INVALID_HANDLE_VALUE)) return {};
  const Owned<HANDLE, FindClose> search(first);

  std::vector<DirectoryEntry> entries;
  do {
    const std::string name = std::data(found.cFileName);
    if ((found.dwFileAttributes & attributes_left_out(filter)) == 0 && name != "." && name != "..") {
      entries.push_back({name, found.dwFileAttributes});
    }
  } while (FindNextFileA(search.get(), &found));
  return entries;
}

bool FERASE(const std::string& name) {
  const std::string path = apply_file_case(name);
  return note_outcome(DeleteFileA(path.c_str()) != FALSE);
}

bool FRENAME(const std::string& from, const std::string& to) {
  const std::string old_path = apply_file_case(from);
  const std::string new_path = apply_file_case(to);
  return note_outcome(MoveFileA(old_path.c_str(), new_path.c_str()) != FALSE);
}

OwnedHandle FOPEN(const std::string& name, FileAccess access, FileSharing sharing) {
  return open_file(name, access == FileAccess::kRead ? GENERIC_READ : GENERIC_WRITE,
                   sharing == FileSharing::kExclusive ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE,
                   OPEN_EXISTING);
}

OwnedHandle FCREATE(const std::string& name) { return open_file(name, GENERIC_WRITE, 0, CREATE_ALWAYS); }

OwnedHandle create_new_file(const std::string& name) { return open_file(name, GENERIC_WRITE, 0, CREATE_NEW); }

std::optional<std::string> read_file(const std::string& name, std::size_t most) {
  const OwnedHandle file = FOPEN(name, FileAccess::kRead, FileSharing::kDenyNone);
  LARGE_INTEGER size{};
  if (!file || !note_outcome(GetFileSizeEx(file.get(), &size) != FALSE)) return std::nullopt;

  std::string bytes;
  if (static_cast<ULONGLONG>(size.QuadPart) > std::min(most, bytes.max_size())) {
    last_file_error = ERROR_FILE_TOO_LARGE;
    return std::nullopt;
  }
  try {
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    last_file_error = ERROR_FILE_TOO_LARGE;
    return std::nullopt;
  }
  for (std::size_t done = 0; done < bytes.size();) {
    DWORD count = 0;
    const DWORD wanted = next_transfer(bytes.size() - done);
    if (!note_outcome(ReadFile(file.get(), &bytes[done], wanted, &count, nullptr) != FALSE))
      return std::nullopt;
    if (count == 0) bytes.resize(done);  // Another process has shortened the file.
    done += count;
  }
  return bytes;
}

std::optional<std::string> MEMOREAD(const std::string& name) {
  std::optional<std::string> text = read_file(name);
  if (text && text->ends_with(kEndOfText)) text->pop_back();
  return text;
}

bool write_file(const std::string& name, std::string_view bytes) {
  const OwnedHandle file = FCREATE(name);
  if (!file) return false;
  for (DWORD count = 0; !bytes.empty(); bytes.remove_prefix(count)) {
    const DWORD offered = next_transfer(bytes.size());
    if (!note_outcome(WriteFile(file.get(), bytes.data(), offered, &count, nullptr) != FALSE)) return false;
  }
  return true;
}

std::string CURDRIVE() { return UPPER(full_current_folder("").substr(0, 1)); }

std::string CURDIR(const std::string& drive) {
  std::string path = full_current_folder(drive.empty() ? "" : drive.substr(0, 1) + ":");
  if (has_drive_letter(path)) path.erase(0, 2);
  if (path.starts_with('\\')) path.erase(0, 1);
  if (path.ends_with('\\')) path.pop_back();
  return path;
}

std::string current_drive() {
  const std::string letter = CURDRIVE();
  return letter == "\\" ? "" : letter + ":";
}

std::string drive_of(const std::string& path) {
  return has_drive_letter(path) ? path.substr(0, 2) : current_drive();
}

std::string current_folder() { return current_drive() + "\\" + CURDIR(); }

}  // namespace voltarix
