/*
 * Carries out the table engine's file operations through Win32 handles and gives the engine its
 * AES ciphers. Opening a table turns the mode into access and sharing rights, claims the file's
 * use on the handle, empties the file only after that, and wraps the handle in a File. Each read,
 * write and lock then names its own offset. Failures surface as TableError with Windows' code, so
 * the last error has to survive the clean-up between a failed call and the throw.
 */
#include "win32/table_storage.h"

#include <windows.h>

#include <algorithm>

#include "tables/storage.h"
#include "tables/table_error.h"
#include "win32/file_use.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/table_cipher.h"

namespace voltarix {
namespace {

// A share may refuse a larger transfer.
constexpr std::size_t kLongestTransfer = std::size_t{4} << 20;

// Windows takes 64-bit offsets and lengths as two halves: 0x100000005 splits into low part 5 and
// high part 1.
DWORD low_part(std::uint64_t number) { return static_cast<DWORD>(number); }
DWORD high_part(std::uint64_t number) { return static_cast<DWORD>(number >> 32); }
// With 10 MiB left this gives 4 MiB, so callers have to loop. Taking the minimum first also keeps
// the cast from cutting off a large size.
DWORD transfer_size(std::size_t left) { return static_cast<DWORD>(std::min(left, kLongestTransfer)); }

OVERLAPPED at(std::uint64_t offset) {
  OVERLAPPED place{};
  place.Offset = low_part(offset);
  place.OffsetHigh = high_part(offset);
  return place;
}

// The default code is fetched at the moment of the call, so nothing that sets the last error may
// run between the failed call and this one. A full disk overrides the fault that the caller names.
[[noreturn]] void fail(Fault fault, const std::string& path, DWORD code = GetLastError()) {
  const bool full = code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL;
  throw TableError(full ? Fault::kDiskFull : fault, path, static_cast<int>(code));
}

class WindowsFile final : public File {
 public:
  WindowsFile(const std::string& path, OwnedHandle handle, bool read_only)
      : File(path), handle_(std::move(handle)), read_only_(read_only) {}

  std::size_t read(std::uint64_t offset, std::span<char> bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      OVERLAPPED place = at(offset + done);
      const DWORD wanted = transfer_size(bytes.size() - done);
      DWORD count = 0;
      // With an explicit offset, a read that starts at or past the end fails with
      // ERROR_HANDLE_EOF. That is no error here: count stays 0, and the short count ends the loop.
      // Asking for 100 bytes at offset 950 of a 1000-byte file returns 50.
      if (!ReadFile(handle_.get(), bytes.data() + done, wanted, &count, &place) &&
          GetLastError() != ERROR_HANDLE_EOF) {
        fail(Fault::kRead, path());
      }
      done += count;
      if (count < wanted) break;
    }
    return done;
  }

  void write(std::uint64_t offset, std::string_view bytes) override {
    for (std::size_t done = 0; done < bytes.size();) {
      OVERLAPPED place = at(offset + done);
      DWORD count = 0;
      if (!WriteFile(handle_.get(), bytes.data() + done, transfer_size(bytes.size() - done), &count,
                     &place)) {
        fail(Fault::kWrite, path());
      }
      // A write that succeeds without moving a byte would repeat forever, so it counts as a full
      // disk.
      if (count == 0) fail(Fault::kWrite, path(), ERROR_DISK_FULL);
      done += count;
    }
  }

  std::uint64_t size() override {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle_.get(), &size)) fail(Fault::kRead, path());
    return static_cast<std::uint64_t>(size.QuadPart);
  }

  void truncate(std::uint64_t size) override {
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    // SetEndOfFile cuts at the file pointer, so the pointer has to be placed first. A size beyond
    // the present end lengthens the file.
    if (!SetFilePointerEx(handle_.get(), end, nullptr, FILE_BEGIN) || !SetEndOfFile(handle_.get())) {
      fail(Fault::kWrite, path());
    }
  }

  void flush() override {
    // FlushFileBuffers needs write access, which the handle of a read-only file may lack.
    if (!read_only_ && !FlushFileBuffers(handle_.get())) fail(Fault::kWrite, path());
  }

  bool try_lock(ByteRange range, LockMode mode) override {
    if (lock(range, mode, LOCKFILE_FAIL_IMMEDIATELY)) return true;
    // False means only that a conflicting lock is held. Any other failure throws, so a caller that
    // retries on false does not keep trying in vain.
    if (GetLastError() != ERROR_LOCK_VIOLATION) fail(Fault::kLock, path());
    return false;
  }

  void wait_for_lock(ByteRange range, LockMode mode) override {
    if (!lock(range, mode, 0)) fail(Fault::kLock, path());
  }

  bool erase_when_closed() noexcept override { return erase_open_file(handle_.get()); }

  bool is_own_entry() override { return is_own_file(handle_.get(), path()); }

  // Windows releases a range only when offset and length match those it was locked with; part of a
  // locked range cannot be freed.
  void unlock(ByteRange range) noexcept override {
    OVERLAPPED place = at(range.offset);
    UnlockFileEx(handle_.get(), 0, low_part(range.length), high_part(range.length), &place);
  }

 private:
  void move_to(const std::string& target) override {
    if (!rename_handle(handle_.get(), target)) fail(Fault::kWrite, path());
  }

  // On failure the reason is left in the last error, which both callers read straight away.
  bool lock(ByteRange range, LockMode mode, DWORD flags) {
    OVERLAPPED place = at(range.offset);
    if (mode == LockMode::kExclusive) flags |= LOCKFILE_EXCLUSIVE_LOCK;
    return LockFileEx(handle_.get(), flags, 0, low_part(range.length), high_part(range.length), &place) != 0;
  }

  OwnedHandle handle_;
  bool read_only_;
};

// Returns null on failure, with the reason in the last error. With Creation::kNever holds_use is
// left untouched, and the caller has to claim the use itself.
OwnedHandle open_without_use(const std::string& path, OpenMode mode, bool& holds_use) {
  // Sharing 0 makes Windows refuse other opens for reading or writing as long as this handle
  // lives.
  const DWORD sharing = mode.shared ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0;
  const auto open_for = [&](DWORD access) {
    if (mode.creation == Creation::kNever) {
      if (mode.own_entry) return open_own_file(path, access, sharing);
      return own_valid(
          CreateFileA(path.c_str(), access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    // A table, bag or memo that the engine creates is never written through a link. One that is there is
    // emptied only once it is held alone; one made for exclusive use is held so from the start.
    return create_own_file(path, access, sharing, Existing::kKeep, &holds_use);
  };
  const auto refused_access = [] {
    return GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_WRITE_PROTECT;
  };
  if (mode.read_only && mode.shared) return open_for(GENERIC_READ);
  if (mode.read_only) {
    // Only through a handle that may write is an exclusive use seen in another Wine session.
    OwnedHandle handle = open_for(GENERIC_READ | GENERIC_WRITE);
    // Only a refusal to write leads to the second, read-only attempt; a missing file or a sharing
    // violation is returned as it is. Without std::move the conditional would try to copy the
    // handle, which a unique_ptr forbids.
    return handle || !refused_access() ? std::move(handle) : open_for(GENERIC_READ);
  }
  if (!mode.shared) {
    // Renaming takes the right to delete. A user who lacks it may still do everything else.
    OwnedHandle handle = open_for(GENERIC_READ | GENERIC_WRITE | DELETE);
    if (handle || GetLastError() != ERROR_ACCESS_DENIED) return handle;
  }
  return open_for(GENERIC_READ | GENERIC_WRITE);
}

OwnedHandle open_handle(const std::string& path, OpenMode mode) {
  bool holds_use = false;
  OwnedHandle handle = open_without_use(path, mode, holds_use);
  if (!handle) return handle;
  // The order matters: the use is claimed before the file is emptied, so a kAlways open of a table
  // in use elsewhere fails with the contents intact. SetEndOfFile empties the file because the
  // pointer of a newly opened handle stands at 0.
  if ((holds_use || claim_use(handle.get(), mode.shared ? FileUse::kShared : FileUse::kAlone)) &&
      (mode.creation != Creation::kAlways || SetEndOfFile(handle.get()))) {
    return handle;
  }
  // Closing the handle may change the last error, which the caller still has to report.
  const DWORD cause = GetLastError();
  handle.reset();
  SetLastError(cause);
  return handle;
}

class WindowsStorage final : public Storage {
 public:
  std::string full_path(const std::string& name) override {
    // Without a buffer the call returns the size including the terminating null, with one the
    // length without it: 9 and then 8 for C:\A.DBF. The resize below drops the null.
    std::string path(GetFullPathNameA(name.c_str(), 0, nullptr, nullptr), '\0');
    const DWORD length =
        GetFullPathNameA(name.c_str(), static_cast<DWORD>(path.size()), path.data(), nullptr);
    // A length that does not fit means the path grew between the two calls, as after a change of
    // the current directory. If the first call failed, the buffer is empty and no length passes.
    if (length == 0 || length >= path.size()) fail(Fault::kOpen, name, ERROR_PATH_NOT_FOUND);
    path.resize(length);
    // Windows drops the dot of "NET.", without which the path, opened again, would get an extension.
    if (name.ends_with('.') && !path.ends_with('.')) path += '.';
    return apply_file_case(path);
  }

  std::string listed_path(const std::string& path) override { return listed_name(path); }

  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    OwnedHandle handle = open_handle(path, mode);
    if (!handle) fail(mode.creation == Creation::kNever ? Fault::kOpen : Fault::kCreate, path);
    return std::make_unique<WindowsFile>(path, std::move(handle), mode.read_only);
  }

  bool erase(const std::string& path) noexcept override {
    // What counts is that the entry is gone, so a missing file or folder is a success.
    return erase_own_entry(path) || FERROR() == ERROR_FILE_NOT_FOUND || FERROR() == ERROR_PATH_NOT_FOUND;
  }

  std::unique_ptr<Cipher> derive_cipher(std::string_view password, std::string_view salt) override {
    return derive_aes_cipher(password, salt);
  }
};

}  // namespace

void install_table_storage() {
  // The engine receives a plain pointer, so the object is static; calling again installs the same
  // one.
  static WindowsStorage windows;
  install_storage(&windows);
}

}  // namespace voltarix
