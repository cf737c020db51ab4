#pragma once

#include <windows.h>

#include <string>

#include "win32/handles.h"

// Windows keeps a file that one program holds without sharing from every other program. Wine does so only
// within one of its sessions (one wineserver): two users of a machine, or two machines on one shared folder,
// are two sessions, and there a file held without sharing opens again. Byte-range locks are seen in every
// session, since Wine puts them on the host file. So whatever the system opens as a table, memo or order bag
// also holds the use byte of that file: shared while others may use the file, alone while they may not; and
// what must have a file to itself (an erase, a rename) first takes that byte alone. The share modes stay, for
// Windows and for other programs.

namespace voltarix {

/// The first byte past 4 GiB. A file with 32-bit offsets never grows there, and no lock range of one, ours or
/// another program's, reaches it.
inline constexpr ULONGLONG kUseByte = ULONGLONG{1} << 32;

enum class FileUse { kShared, kAlone };

/// Takes the use byte through an open file, which holds it until it is closed. False, with
/// ERROR_SHARING_VIOLATION, when another program's use is in the way, as a share mode refuses it. Wine shows
/// an exclusive lock to another session only through a handle that may write; through one that may only read,
/// the lock binds within its own session.
bool claim_use(HANDLE file, FileUse use);

/// The use alone of the file that a path names, or of nothing when no file can be opened there.
class SoleUse {
 public:
  explicit SoleUse(const std::wstring& path);
  explicit SoleUse(const std::string& path);

  /// ERROR_SHARING_VIOLATION when another program uses the file, else 0.
  DWORD refusal() const { return refusal_; }

 private:
  OwnedHandle file_;
  DWORD refusal_ = ERROR_SUCCESS;
};

}  // namespace voltarix
