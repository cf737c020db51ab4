#include "library/core/held_file.h"

#include <string>
#include <utility>

#include "library/core/names.h"
#include "win32/file_use.h"
#include "win32/files.h"

namespace voltarix {
namespace {

/// False when another program holds the byte. A file system without locks holds nothing, and says so
/// otherwise: the sharing of an open file is then all there is.
bool lock_held_byte(HANDLE file) {
  return LockFile(file, kHeldByte, 0, 1, 0) != FALSE || GetLastError() != ERROR_LOCK_VIOLATION;
}

/// A name of this process's own beside `path`, which no program asks for.
std::string erased_name(const std::string& path) {
  static unsigned count = 0;
  const std::string folder = path.substr(0, path.find_last_of('\\') + 1);
  return folder + kTemporaryMark + "ERASED" + std::to_string(GetCurrentProcessId()) + "_" +
         std::to_string(++count);
}

/// Erases a file while it is still held. Its name is given up first: a file goes only once its last handle is
/// closed, and until then Windows refuses to open that name, while under Wine the lock goes before the file,
/// so that a program that took the name in between would lose its file with this one. A file that cannot be
/// renamed goes by its own name, and one that cannot go, as a read-only one, keeps it.
bool erase_held(HANDLE file, const std::string& path) {
  const bool renamed = rename_handle(file, erased_name(path));
  FILE_DISPOSITION_INFO disposition{TRUE};
  if (SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != FALSE)
    return true;
  if (renamed) static_cast<void>(rename_handle(file, path));
  return false;
}

/// After a failed making: whether something under that name stands in the way, rather than the folder.
bool is_in_the_way(const std::string& path) {
  const DWORD error = FERROR();
  if (error == ERROR_SHARING_VIOLATION || error == kNotOwnEntry) return true;
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

HeldFile::HeldFile(std::string path) : path_(std::move(path)) {
  // Others may read it if they share its erasure, as the preview does, but neither write nor erase it.
  OwnedHandle file =
      create_own_file(path_, GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, Existing::kKeep);
  if (!file) {
    // A file held within this Wine session, or on Windows, does not open for writing; nor does a folder, a
    // read-only file or a link, which the name is then passed over for, as for a held file.
    if (is_in_the_way(path_)) state_ = State::kTaken;
    return;
  }
  // Another Wine session's start-up may have erased the file after it was made or opened and before its byte
  // was locked, which then locks a file that no longer has this name. Once locked it is erased by nobody.
  if (!lock_held_byte(file.get()) || !still_named(file.get(), path_)) {
    state_ = State::kTaken;
    return;
  }
  // Only the lock makes it ours: a file is emptied once no other program can be using it.
  if (SetEndOfFile(file.get()) == FALSE) return;
  file_ = std::move(file);
  state_ = State::kHeld;
}

bool HeldFile::write(std::string_view bytes) {
  if (!file_) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  LARGE_INTEGER start{};
  if (SetFilePointerEx(file_.get(), start, nullptr, FILE_BEGIN) == FALSE) return false;
  while (!bytes.empty()) {
    const auto offered = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 20U));
    DWORD count = 0;
    if (WriteFile(file_.get(), bytes.data(), offered, &count, nullptr) == FALSE) return false;
    if (count == 0) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    bytes.remove_prefix(count);
  }
  return SetEndOfFile(file_.get()) != FALSE;
}

bool HeldFile::erase() {
  if (!file_) return false;
  const bool erased = erase_held(file_.get(), path_);
  file_.reset();
  return erased;
}

bool erase_unless_held(const std::string& name) {
  const std::string path = apply_file_case(name);
  // A table, memo or bag that a program has open, in another Wine session too, such as the copy of a pack.
  const SoleUse use(path);
  if (use.refusal() != ERROR_SUCCESS) return false;
  // Reading is enough for the lock. Within one Wine session, and on Windows, a held file does not open at
  // all.
  const OwnedHandle file = open_own_entry(path, GENERIC_READ | DELETE);
  if (!file) return FERROR() == ERROR_ACCESS_DENIED && FERASE(name);
  // Held while it is erased: a program that takes the name now makes a new file.
  return lock_held_byte(file.get()) && erase_held(file.get(), path);
}

}  // namespace voltarix
