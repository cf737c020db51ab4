#include "win32/file_use.h"

#include <array>

#include "win32/code_page.h"

namespace voltarix {
namespace {

constexpr DWORD kAnySharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

bool claim_use(HANDLE file, FileUse use) {
  OVERLAPPED place{};
  place.Offset = static_cast<DWORD>(kUseByte);
  place.OffsetHigh = static_cast<DWORD>(kUseByte >> 32);
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (use == FileUse::kAlone ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  if (LockFileEx(file, flags, 0, 1, 0, &place)) return true;
  if (GetLastError() != ERROR_LOCK_VIOLATION) return true;  // A device without locks: the share modes rule.
  SetLastError(ERROR_SHARING_VIOLATION);
  return false;
}

SoleUse::SoleUse(const std::wstring& path) {
  // Shared with everything, so that it stands in the way of no call that the caller makes next. It only reads
  // where a holder shares no writing, or the file may not be written. A holder that shares no reading is of
  // this Wine session, whose share modes decide what the caller may do. A link is the caller's concern, not
  // what it leads to.
  for (const DWORD access : std::array<DWORD, 2>{GENERIC_READ | GENERIC_WRITE, GENERIC_READ}) {
    file_ = own_valid(CreateFileW(path.c_str(), access, kAnySharing, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (file_) break;
    // Nothing to hold, as for a missing file: the caller's own call tells why.
    const DWORD cause = GetLastError();
    if (cause != ERROR_SHARING_VIOLATION && cause != ERROR_ACCESS_DENIED && cause != ERROR_WRITE_PROTECT)
      return;
  }
  if (file_ && !claim_use(file_.get(), FileUse::kAlone)) refusal_ = ERROR_SHARING_VIOLATION;
}

SoleUse::SoleUse(const std::string& path) : SoleUse(to_wide(path)) {}

}  // namespace voltarix
