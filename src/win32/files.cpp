#include "win32/files.h"

#include <winternl.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/error.h"
#include "runtime/file_names.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "win32/code_page.h"
#include "win32/file_use.h"

namespace voltarix {
namespace {

constexpr char kEndOfText = '\x1a';
constexpr std::size_t kMaxTransfer = 16 * 1024 * 1024;
constexpr DWORD kAnySharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kSettableAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
    FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

DWORD last_file_error = ERROR_SUCCESS;

/// Keeps for FERROR the outcome of the Windows call just made.
bool note_outcome(bool worked) {
  last_file_error = worked ? ERROR_SUCCESS : GetLastError();
  return worked;
}

/// Fails with `code`, for FERROR and GetLastError alike.
std::nullptr_t refuse(DWORD code) {
  last_file_error = code;
  SetLastError(code);
  return nullptr;
}

bool failed_with(DWORD code) {
  refuse(code);
  return false;
}

std::wstring full_wide_path(const std::wstring& name) {
  std::wstring path(GetFullPathNameW(name.c_str(), 0, nullptr, nullptr), L'\0');
  path.resize(GetFullPathNameW(name.c_str(), static_cast<DWORD>(path.size()), path.data(), nullptr));
  return path;
}

std::wstring final_path_in(HANDLE entry, DWORD form) {
  // Asked for the room it needs, Wine answers one short of Windows, so the room is tried rather than asked
  // for.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(entry, path.data(), static_cast<DWORD>(path.size()), form);
    if (length == 0) return {};
    if (length < path.size()) return path.substr(0, length);
    path.resize(length + 1);
  }
}

/// The name that the system gives an open entry, in the form of a final path ("\\?\C:\..."); empty when it is
/// none of a drive. Wine resolves every link in it, as in a final path, and gives it at any length, whereas
/// its final path fails past about 263 characters (259 for a 32-bit program).
std::wstring object_path(HANDLE entry) {
  std::vector<char> buffer(sizeof(OBJECT_NAME_INFORMATION) + 2 * 32768);
  ULONG length = 0;
  if (NtQueryObject(entry, ObjectNameInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                    &length) != 0)
    return {};
  const UNICODE_STRING& name = reinterpret_cast<const OBJECT_NAME_INFORMATION*>(buffer.data())->Name;
  const std::wstring path(name.Buffer, name.Length / sizeof(wchar_t));
  // Windows names a volume by its device, which a final path does not: there the final path never fails for
  // its length.
  if (!path.starts_with(L"\\??\\")) return {};
  return L"\\\\?\\" + path.substr(4);
}

}  // namespace

std::wstring final_path(HANDLE entry) {
  std::wstring path = final_path_in(entry, FILE_NAME_NORMALIZED);
  if (path.empty()) path = final_path_in(entry, FILE_NAME_OPENED);
  return path.empty() ? object_path(entry) : path;
}

namespace {

bool same_path(const std::wstring& one, const std::wstring& other) {
  return CompareStringOrdinal(one.data(), static_cast<int>(one.size()), other.data(),
                              static_cast<int>(other.size()), TRUE) == CSTR_EQUAL;
}

/// A name as its folder holds it.
struct EntryName {
  std::wstring path;  ///< Full.
  std::wstring folder;
  std::wstring name;
};

/// How many characters of a full path name its root: "C:\", "\\SERVER\SHARE\", "\\?\C:\" and the like.
std::size_t root_length(const std::wstring& path) {
  std::size_t at = 0;
  if (path.starts_with(L"\\\\?\\UNC\\")) {
    at = 8;
  } else if (path.starts_with(L"\\\\?\\")) {
    at = 4;
  } else if (!path.starts_with(L"\\\\")) {
    return std::min<std::size_t>(path.size(), 3);
  } else {
    at = 2;
  }
  if (path.size() > at + 1 && path[at + 1] == L':') return std::min(path.size(), at + 3);
  // A server and its share.
  for (int part = 0; part < 2 && at != std::wstring::npos; ++part) {
    at = path.find(L'\\', at);
    if (at != std::wstring::npos) ++at;
  }
  return at == std::wstring::npos ? path.size() : at;
}

std::optional<EntryName> entry_name(const std::wstring& name) {
  EntryName entry{.path = full_wide_path(name), .folder = {}, .name = {}};
  // A folder may be named with a backslash after it; a root has nothing after its own.
  while (entry.path.ends_with(L'\\') && entry.path.size() > root_length(entry.path)) entry.path.pop_back();
  const std::size_t cut = entry.path.find_last_of(L'\\');
  if (cut == std::wstring::npos || cut + 1 == entry.path.size()) return std::nullopt;  // A root is no entry.
  entry.folder = entry.path.substr(0, cut);
  // "C:" alone would be the current folder of the drive.
  if (entry.folder.ends_with(L':')) entry.folder += L'\\';
  entry.name = entry.path.substr(cut + 1);
  return entry;
}

/// The final path of the folder that the system erases or creates in last, kept so that a folder of many
/// files costs one open and one query per file. A stale one can only make a check fail, which then looks
/// again.
struct KnownFolder {
  std::wstring folder;
  std::wstring final;
};
thread_local KnownFolder known_folder;

std::wstring final_folder(const std::wstring& folder, bool look_again) {
  if (!look_again && same_path(known_folder.folder, folder)) return known_folder.final;
  const OwnedHandle opened = own_valid(CreateFileW(folder.c_str(), 0, kAnySharing, nullptr, OPEN_EXISTING,
                                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  std::wstring final = opened ? voltarix::final_path(opened.get()) : std::wstring();
  if (!final.empty() && !final.ends_with(L'\\')) final += L'\\';
  known_folder = {folder, final};
  return final;
}

/// The entry's own long name, for a name given in its short form.
std::wstring long_name(const EntryName& entry) {
  std::wstring path(MAX_PATH, L'\0');
  const DWORD length = GetLongPathNameW(entry.path.c_str(), path.data(), static_cast<DWORD>(path.size()));
  if (length == 0 || length >= path.size()) return entry.name;
  path.resize(length);
  return path.substr(path.find_last_of(L'\\') + 1);
}

/// The handle is what `entry` names in its folder, not what a link there leads to.
bool is_own(HANDLE handle, const EntryName& entry) {
  const std::wstring found = voltarix::final_path(handle);
  if (found.empty()) return false;
  for (const bool look_again : {false, true}) {
    const std::wstring folder = final_folder(entry.folder, look_again);
    if (folder.empty()) return false;
    if (same_path(found, folder + entry.name) || same_path(found, folder + long_name(entry))) return true;
  }
  return false;
}

bool same_file(HANDLE one, HANDLE other) {
  BY_HANDLE_FILE_INFORMATION first{};
  BY_HANDLE_FILE_INFORMATION second{};
  return GetFileInformationByHandle(one, &first) && GetFileInformationByHandle(other, &second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

bool dispose(HANDLE entry) {
  FILE_DISPOSITION_INFO disposition{TRUE};
  return note_outcome(
      SetFileInformationByHandle(entry, FileDispositionInfo, &disposition, sizeof disposition) != FALSE);
}

/// Takes away a file that this process made and could not finish, read-only or not, and fails with the cause
/// that stopped it.
bool discard_unfinished(HANDLE made, DWORD cause) {
  FILE_BASIC_INFO writable{};
  writable.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  SetFileInformationByHandle(made, FileBasicInfo, &writable, sizeof writable);
  dispose(made);
  return failed_with(cause);
}

bool is_link(HANDLE entry) {
  FILE_ATTRIBUTE_TAG_INFO tag{};
  return GetFileInformationByHandleEx(entry, FileAttributeTagInfo, &tag, sizeof tag) &&
         (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

/// Copies what is left to read of `from` into `to`.
bool copy_content(HANDLE from, HANDLE to) {
  std::vector<char> block(std::size_t{1} << 16);
  for (;;) {
    DWORD count = 0;
    if (!note_outcome(ReadFile(from, block.data(), static_cast<DWORD>(block.size()), &count, nullptr) !=
                      FALSE))
      return false;
    if (count == 0) return true;
    DWORD written = 0;
    if (!note_outcome(WriteFile(to, block.data(), count, &written, nullptr) != FALSE)) return false;
    if (written != count) return failed_with(ERROR_DISK_FULL);
  }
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

bool FERASE(const std::string& name) { return erase_own_entry(apply_file_case(name)); }

bool FRENAME(const std::string& from, const std::string& to) {
  return move_own_file(apply_file_case(from), apply_file_case(to));
}

OwnedHandle FOPEN(const std::string& name, FileAccess access, FileSharing sharing) {
  const DWORD wanted = access == FileAccess::kRead ? GENERIC_READ : GENERIC_WRITE;
  if (sharing == FileSharing::kDenyNone)
    return open_file(name, wanted, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  // Only through a handle that may write is the use byte taken alone seen in another Wine session.
  OwnedHandle file = open_file(name, wanted | GENERIC_WRITE, 0, OPEN_EXISTING);
  if (!file && wanted == GENERIC_READ && (FERROR() == ERROR_ACCESS_DENIED || FERROR() == ERROR_WRITE_PROTECT))
    file = open_file(name, wanted, 0, OPEN_EXISTING);
  if (file && !claim_use(file.get(), FileUse::kAlone)) return refuse(ERROR_SHARING_VIOLATION);
  return file;
}

OwnedHandle FCREATE(const std::string& name) {
  return create_own_file(apply_file_case(name), GENERIC_WRITE, 0, Existing::kEmpty);
}

OwnedHandle create_new_file(const std::string& name) {
  OwnedHandle file = open_file(name, GENERIC_WRITE, 0, CREATE_NEW);
  if (file && !claim_use(file.get(), FileUse::kAlone)) return refuse(ERROR_SHARING_VIOLATION);
  return file;
}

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

OwnedHandle open_own_entry(const std::wstring& path, DWORD access, DWORD flags, DWORD sharing) {
  OwnedHandle entry = own_valid(CreateFileW(path.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                                            flags | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!note_outcome(entry != nullptr)) return nullptr;
  const std::optional<EntryName> name = entry_name(path);
  if (!name || !is_own(entry.get(), *name)) return refuse(kNotOwnEntry);
  // Wine looks up the path of an entry by its name just after opening it, so a link put in its place between
  // the two steps passes for it. Opened so once more, the name must lead to the same file.
  const OwnedHandle again = own_valid(CreateFileW(path.c_str(), 0, kAnySharing, nullptr, OPEN_EXISTING,
                                                  flags | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!again || !is_own(again.get(), *name) || !same_file(entry.get(), again.get()))
    return refuse(kNotOwnEntry);
  return entry;
}

OwnedHandle open_own_entry(const std::string& path, DWORD access, DWORD flags, DWORD sharing) {
  return open_own_entry(to_wide(path), access, flags, sharing);
}

bool erase_own_entry(const std::wstring& path) {
  const SoleUse use(path);
  if (use.refusal() != ERROR_SUCCESS) return failed_with(use.refusal());
  const OwnedHandle entry = open_own_entry(path, DELETE);
  return entry && dispose(entry.get());
}

bool erase_own_entry(const std::string& path) { return erase_own_entry(to_wide(path)); }

bool set_own_attributes(const std::string& path, DWORD attributes) {
  return set_own_attributes(to_wide(path), attributes);
}

bool set_own_attributes(const std::wstring& path, DWORD attributes) {
  OwnedHandle entry = open_own_entry(path, FILE_WRITE_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
  // Wine 8.0 refuses that right on a read-only file, and yet lets a handle without it set the attributes, as
  // its own SetFileAttributes does. Windows refuses the latter.
  if (!entry && FERROR() == ERROR_ACCESS_DENIED)
    entry = open_own_entry(path, SYNCHRONIZE, FILE_FLAG_BACKUP_SEMANTICS);
  if (!entry) return false;
  // Zero would leave the attributes as they are.
  FILE_BASIC_INFO basic{};
  basic.FileAttributes =
      (attributes & kSettableAttributes) != 0 ? attributes & kSettableAttributes : FILE_ATTRIBUTE_NORMAL;
  return note_outcome(SetFileInformationByHandle(entry.get(), FileBasicInfo, &basic, sizeof basic) != FALSE);
}

OwnedHandle open_own_file(const std::string& path, DWORD access, DWORD sharing) {
  OwnedHandle file = open_own_entry(path, access | FILE_READ_ATTRIBUTES, 0, sharing);
  if (file && is_link(file.get())) return refuse(kNotOwnEntry);
  return file;
}

bool is_own_file(HANDLE file, const std::string& path) {
  const std::optional<EntryName> name = entry_name(to_wide(path));
  return name && !is_link(file) && is_own(file, *name);
}

bool still_named(HANDLE file, const std::string& path) {
  // Opened anew, since a handle's own idea of its name is not told of a rename in another session.
  const OwnedHandle named =
      own_valid(CreateFileW(to_wide(path).c_str(), FILE_READ_ATTRIBUTES, kAnySharing, nullptr, OPEN_EXISTING,
                            FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  return named && same_file(named.get(), file);
}

OwnedHandle create_own_file(const std::string& path, DWORD access, DWORD sharing, Existing existing,
                            bool* holds_use) {
  const std::wstring wide = to_wide(path);
  if (holds_use != nullptr) *holds_use = false;
  // Twice: for a link that is removed, and for a file that another process erases in between.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // An exclusive creation never follows a link, not even a dangling one.
    OwnedHandle file = own_valid(
        CreateFileW(wide.c_str(), access, sharing, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file || GetLastError() != ERROR_FILE_EXISTS) {
      if (!note_outcome(file != nullptr)) return file;
      // A copy in another Wine session that creates the same name finds the file there, and would empty it
      // as soon as it found its use byte free.
      if ((sharing & FILE_SHARE_WRITE) == 0) {
        if (!claim_use(file.get(), FileUse::kAlone)) return refuse(ERROR_SHARING_VIOLATION);
        if (holds_use != nullptr) *holds_use = true;
      }
      return file;
    }
    file = open_own_entry(path, access | FILE_READ_ATTRIBUTES, 0, sharing);
    if (!file && FERROR() == ERROR_FILE_NOT_FOUND) continue;
    if (!file) return refuse(FERROR());
    if (is_link(file.get())) {
      file.reset();
      if (!erase_own_entry(path)) return refuse(FERROR());
      continue;
    }
    if (existing == Existing::kEmpty) {
      // Only while nobody, in this Wine session or another, uses it.
      if (!claim_use(file.get(), FileUse::kAlone)) return refuse(ERROR_SHARING_VIOLATION);
      if (!note_outcome(SetEndOfFile(file.get()) != FALSE)) return refuse(FERROR());
    }
    note_outcome(true);
    return file;
  }
  // Listed as taken, and yet nothing to open: a dangling link.
  return refuse(kNotOwnEntry);
}

bool erase_open_file(HANDLE file) { return dispose(file); }

namespace {

bool rename_entry(HANDLE file, const std::string& to, bool replace) {
  const std::wstring name = full_wide_path(to_wide(to));
  const std::size_t name_size = name.size() * sizeof(wchar_t);
  FILE_RENAME_INFO head{};
  head.ReplaceIfExists = replace ? TRUE : FALSE;
  head.FileNameLength = static_cast<DWORD>(name_size);
  std::vector<char> request(sizeof(head) + name_size);
  std::memcpy(request.data(), &head, sizeof(head));
  std::memcpy(request.data() + offsetof(FILE_RENAME_INFO, FileName), name.data(), name_size);
  return note_outcome(SetFileInformationByHandle(file, FileRenameInfo, request.data(),
                                                 static_cast<DWORD>(request.size())) != FALSE);
}

}  // namespace

bool rename_handle(HANDLE file, const std::string& to) { return rename_entry(file, to, false); }

bool move_own_file(const std::string& from, const std::string& to) {
  // As the system's own move, which lets others go on using the file, or refuses when one of them may not
  // have it renamed.
  {
    const SoleUse use(from);
    if (use.refusal() != ERROR_SUCCESS) return failed_with(use.refusal());
    const OwnedHandle entry = open_own_entry(from, DELETE, FILE_FLAG_BACKUP_SEMANTICS, kAnySharing);
    if (!entry) return false;
    if (rename_handle(entry.get(), to)) return true;
    if (FERROR() != ERROR_NOT_SAME_DEVICE) return false;
    FILE_ATTRIBUTE_TAG_INFO kind{};
    if (!GetFileInformationByHandleEx(entry.get(), FileAttributeTagInfo, &kind, sizeof kind) ||
        (kind.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      return failed_with(ERROR_NOT_SAME_DEVICE);
  }
  // To another volume the bytes, times and attributes are copied through one handle, which nobody may write
  // meanwhile, and the file is then erased through it. A copy that cannot be completed, or whose source
  // stays, goes again.
  const OwnedHandle source = open_own_entry(from, GENERIC_READ | DELETE, 0, FILE_SHARE_READ);
  if (!source) return false;
  if (!claim_use(source.get(), FileUse::kAlone)) return failed_with(ERROR_SHARING_VIOLATION);
  const OwnedHandle target = own_valid(CreateFileW(to_wide(to).c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!note_outcome(target != nullptr)) return false;
  const auto carry_times_and_attributes = [&] {
    FILE_BASIC_INFO basic{};
    if (!note_outcome(GetFileInformationByHandleEx(source.get(), FileBasicInfo, &basic, sizeof basic) !=
                      FALSE))
      return false;
    // Those that a file system keeps of itself, as compression, are not the caller's to set.
    basic.FileAttributes &= kSettableAttributes;
    if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return note_outcome(SetFileInformationByHandle(target.get(), FileBasicInfo, &basic, sizeof basic) !=
                        FALSE);
  };
  const bool moved =
      copy_content(source.get(), target.get()) && carry_times_and_attributes() && dispose(source.get());
  if (moved) return true;
  return discard_unfinished(target.get(), FERROR());
}

std::string listed_name(const std::string& path) {
  WIN32_FIND_DATAW found{};
  const std::wstring wide = to_wide(path);
  // A mask would list another file.
  if (wide.find_first_of(L"*?") != std::wstring::npos) return path;
  const HANDLE search = FindFirstFileW(wide.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return path;
  FindClose(search);
  const std::wstring name = static_cast<const wchar_t*>(found.cFileName);
  const std::string listed = from_wide(name);
  // One that the Windows code page cannot spell stays as asked.
  return to_wide(listed) == name ? folder_part(path) + listed : path;
}

bool claim_own_file(const std::string& path) {
  OwnedHandle file = open_own_entry(path, FILE_READ_ATTRIBUTES);
  if (!file && FERROR() == ERROR_FILE_NOT_FOUND)
    file = create_own_file(path, FILE_READ_ATTRIBUTES, kAnySharing, Existing::kKeep);
  if (!file) return false;
  // A link that the system addresses as itself would still be followed by a writer that opens it by name.
  return !is_link(file.get()) || failed_with(kNotOwnEntry);
}

namespace {

/// Writes a new file beside `path` through `fill`, gives it what `basic` sets (zero fields change nothing),
/// and lets it take the place of `path` under the name its folder lists: a rename replaces the entry itself,
/// whatever has been put there meanwhile, and never writes through it. Until then `path` stays as it was;
/// when any step fails the new file goes again. Its temporary name begins with the byte 127, so that start-up
/// takes it away if the process dies meanwhile.
bool place_new_file(const std::string& path, const FILE_BASIC_INFO& basic,
                    const std::function<bool(HANDLE fresh)>& fill) {
  static LONG made = 0;
  const std::string fresh_name = folder_part(path) + '\x7f' + "W" + std::to_string(GetCurrentProcessId()) +
                                 "_" + std::to_string(InterlockedIncrement(&made));
  // Made exclusively, which no link diverts, and nobody else's to open until it has its name.
  const OwnedHandle fresh = own_valid(CreateFileW(to_wide(fresh_name).c_str(), GENERIC_WRITE | DELETE, 0,
                                                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!note_outcome(fresh != nullptr)) return false;
  FILE_BASIC_INFO given = basic;
  given.FileAttributes = (basic.FileAttributes & kSettableAttributes) != 0
                             ? basic.FileAttributes & kSettableAttributes
                             : (basic.FileAttributes != 0 ? FILE_ATTRIBUTE_NORMAL : 0);
  const bool placed =
      fill(fresh.get()) &&
      note_outcome(SetFileInformationByHandle(fresh.get(), FileBasicInfo, &given, sizeof given) != FALSE) &&
      rename_entry(fresh.get(), listed_name(path), true);
  if (placed) return true;
  return discard_unfinished(fresh.get(), GetLastError());
}

/// A new file in this user's temporary folder, where nobody else can put a link, for a writer to work on.
struct PrivateCopy {
  std::wstring name;
  OwnedHandle file;
};

std::optional<PrivateCopy> make_private_copy() {
  static LONG made = 0;
  std::wstring folder(MAX_PATH + 1, L'\0');
  folder.resize(GetTempPathW(static_cast<DWORD>(folder.size()), folder.data()));
  if (folder.empty()) return std::nullopt;
  // A name left by a process of the same number that died is passed by.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring name = folder + L"voltarix-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(InterlockedIncrement(&made)) + L".tmp";
    OwnedHandle file = own_valid(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                             CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr));
    if (file) return PrivateCopy{std::move(name), std::move(file)};
    if (GetLastError() != ERROR_FILE_EXISTS) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

bool write_through_copy(const std::string& path, Existing start,
                        const std::function<bool(const std::wstring& copy)>& writer) {
  // What stands there now, refused as the writer would refuse it when it is read-only, and when it is a link.
  OwnedHandle old = open_own_entry(path, (start == Existing::kKeep ? GENERIC_READ : 0) | FILE_READ_ATTRIBUTES,
                                   0, kAnySharing);
  if (!old && FERROR() != ERROR_FILE_NOT_FOUND) return false;
  FILE_BASIC_INFO kept{};
  if (old) {
    if (is_link(old.get())) return failed_with(kNotOwnEntry);
    if (!note_outcome(GetFileInformationByHandleEx(old.get(), FileBasicInfo, &kept, sizeof kept) != FALSE))
      return false;
    if ((kept.FileAttributes & FILE_ATTRIBUTE_READONLY) != 0) return failed_with(ERROR_ACCESS_DENIED);
  }
  std::optional<PrivateCopy> copy = make_private_copy();
  if (!copy) return note_outcome(false);
  const auto done = [&](bool worked) {
    const DWORD cause = worked ? ERROR_SUCCESS : GetLastError();
    copy->file.reset();
    DeleteFileW(copy->name.c_str());
    return worked ? note_outcome(true) : failed_with(cause);
  };
  if (old && start == Existing::kKeep && !copy_content(old.get(), copy->file.get())) return done(false);
  old.reset();
  // The writer opens the copy by its name, as it would have the file.
  copy->file.reset();
  if (!writer(copy->name)) return done(false);
  copy->file = own_valid(
      CreateFileW(copy->name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!note_outcome(copy->file != nullptr)) return done(false);

  // The bytes go into a new file beside it, which then takes the file's place. Under Wine, where a link
  // swapped in while a file is opened may pass for the file, nothing is ever written through an entry that
  // was opened. A file that was not there takes its name as a file of the folder's own first: never a
  // dangling link's.
  const bool existed = kept.FileAttributes != 0;
  if (!existed && !create_own_file(path, FILE_READ_ATTRIBUTES, kAnySharing, Existing::kKeep))
    return done(false);
  FILE_BASIC_INFO carried{};
  carried.CreationTime = kept.CreationTime;
  carried.FileAttributes = kept.FileAttributes;
  const bool placed =
      place_new_file(path, carried, [&](HANDLE fresh) { return copy_content(copy->file.get(), fresh); });
  if (!placed && !existed) {
    const DWORD cause = GetLastError();
    erase_own_entry(path);
    SetLastError(cause);
  }
  return done(placed);
}

bool copy_own_file(const std::string& source, const std::string& target, bool fail_if_exists) {
  // Held, deletion denied, until the copy has its place: a target that is the source itself, by another name
  // or through a link, cannot be replaced meanwhile.
  const OwnedHandle from =
      own_valid(CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!note_outcome(from != nullptr)) return false;
  FILE_BASIC_INFO carried{};
  if (!note_outcome(GetFileInformationByHandleEx(from.get(), FileBasicInfo, &carried, sizeof carried) !=
                    FALSE))
    return false;
  // The copy is a new file, as Windows' own is, but for the last-write time.
  carried.CreationTime.QuadPart = 0;
  carried.LastAccessTime.QuadPart = 0;
  carried.ChangeTime.QuadPart = 0;
  // A name that is free is claimed by a new empty file, made exclusively, which follows no link, not even a
  // dangling one, and of two copies lets only one have it.
  OwnedHandle claimed = own_valid(CreateFileW(to_wide(target).c_str(), FILE_READ_ATTRIBUTES, kAnySharing,
                                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  const bool existed = claimed == nullptr;
  if (existed) {
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
      return note_outcome(false);
    if (fail_if_exists) return failed_with(ERROR_FILE_EXISTS);
    // What stands there is refused as its erasure would be: a link that cannot be addressed as itself, a file
    // that a program of this session holds without sharing its deletion, or one of another session uses.
    const SoleUse use(target);
    if (use.refusal() != ERROR_SUCCESS) return failed_with(use.refusal());
    const OwnedHandle old = open_own_entry(target, DELETE | FILE_READ_ATTRIBUTES, 0, kAnySharing);
    if (!old) return false;
    FILE_BASIC_INFO present{};
    if (!note_outcome(GetFileInformationByHandleEx(old.get(), FileBasicInfo, &present, sizeof present) !=
                      FALSE))
      return false;
    if ((present.FileAttributes & FILE_ATTRIBUTE_READONLY) != 0) return failed_with(ERROR_ACCESS_DENIED);
    if (same_file(from.get(), old.get())) return failed_with(ERROR_SHARING_VIOLATION);
  }
  claimed.reset();
  const bool placed = place_new_file(target, carried, [&](HANDLE fresh) {
    if (!copy_content(from.get(), fresh)) return false;
    // A copy of another session may have taken the file up while this one was written.
    const SoleUse use(target);
    return use.refusal() == ERROR_SUCCESS || failed_with(use.refusal());
  });
  if (!placed && !existed) {
    const DWORD cause = GetLastError();
    erase_own_entry(target);
    SetLastError(cause);
  }
  return placed;
}

bool remove_own_folder(const std::string& path) {
  const OwnedHandle folder = open_own_entry(path, DELETE, FILE_FLAG_BACKUP_SEMANTICS);
  if (!folder) return false;
  FILE_ATTRIBUTE_TAG_INFO kind{};
  if (!note_outcome(GetFileInformationByHandleEx(folder.get(), FileAttributeTagInfo, &kind, sizeof kind) !=
                    FALSE))
    return false;
  if ((kind.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return failed_with(ERROR_DIRECTORY);
  // The system refuses to mark a folder that holds anything.
  return dispose(folder.get());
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
