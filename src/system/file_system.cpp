#include "system/file_system.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "win32/code_page.h"
#include "win32/files.h"

namespace voltarix {
namespace {

/// Windows takes no name at all, not an empty one, for "the current one".
const char* or_current(const std::string& name) { return name.empty() ? nullptr : name.c_str(); }

OwnedHandle open_file_or_folder(const std::string& name, DWORD access) {
  return own_valid(
      CreateFileA(name.c_str(), access, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

/// Opens a file, a folder or a link, letting others read, write and delete it meanwhile.
OwnedHandle open_shared(const std::string& name, DWORD access, DWORD flags) {
  constexpr DWORD kAnySharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  return own_valid(CreateFileA(name.c_str(), access, kAnySharing, nullptr, OPEN_EXISTING, flags, nullptr));
}

std::optional<FILETIME> last_write_time(const std::string& name) {
  const OwnedHandle entry = open_file_or_folder(name, 0);
  FILETIME time{};
  if (!entry || !GetFileTime(entry.get(), nullptr, nullptr, &time)) return std::nullopt;
  return time;
}

FindRecord to_find_record(const WIN32_FIND_DATAA& found) {
  return {.nFileAttr = found.dwFileAttributes,
          .cCreatTime = found.ftCreationTime,
          .cLastATime = found.ftLastAccessTime,
          .cLastWTime = found.ftLastWriteTime,
          .nFileSizeH = found.nFileSizeHigh,
          .nFileSizeL = found.nFileSizeLow,
          .nReserved0 = found.dwReserved0,
          .nReserved1 = found.dwReserved1,
          .cFileName = std::data(found.cFileName),
          .cShortName = std::data(found.cAlternateFileName)};
}

}  // namespace

bool COPYFILE(const std::string& cSource, const std::string& cTarget, bool lFailIfExists) {
  return copy_own_file(cSource, cTarget, lFailIfExists);
}

bool MOVEFILE(const std::string& cOld, const std::string& cNew) { return move_own_file(cOld, cNew); }

bool DELETEFILE(const std::string& cFile) { return erase_own_entry(cFile); }

bool CREATEDIR(const std::string& cDir) { return CreateDirectoryA(cDir.c_str(), nullptr) != FALSE; }

bool REMOVEDIR(const std::string& cDir) { return remove_own_folder(cDir); }

bool SETCURDIR(const std::string& cDir) { return SetCurrentDirectoryA(cDir.c_str()) != FALSE; }

std::string FULLNAME(const std::string& cName) {
  std::string path(MAX_PATH, '\0');
  const DWORD length = GetFullPathNameA(cName.c_str(), MAX_PATH, path.data(), nullptr);
  return length == 0 || length >= MAX_PATH ? cName : path.substr(0, length);
}

std::uint64_t DISKFREESPACE(const std::string& cDir) {
  ULARGE_INTEGER free_bytes{};
  return GetDiskFreeSpaceExA(or_current(cDir), nullptr, nullptr, &free_bytes) ? free_bytes.QuadPart : 0;
}

UINT GETDRIVETYPE(const std::string& cRoot) { return GetDriveTypeA(or_current(cRoot)); }

DWORD GETFILEATTRIBUTES(const std::string& cName) { return GetFileAttributesA(cName.c_str()); }

bool SETFILEATTRIBUTES(const std::string& cName, DWORD nAttr) { return set_own_attributes(cName, nAttr); }

bool is_link(const std::string& cName) {
  const DWORD attributes = GETFILEATTRIBUTES(cName);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool remove_folder_link(const std::string& cName) {
  constexpr DWORD kFolderLink = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  const OwnedHandle link =
      open_shared(cName, DELETE, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
  FILE_ATTRIBUTE_TAG_INFO opened{};
  // Where the link cannot be opened as itself, the handle is the folder it leads to, which must stay: there
  // RemoveDirectory would remove that folder when it is empty.
  if (!link || !GetFileInformationByHandleEx(link.get(), FileAttributeTagInfo, &opened, sizeof opened) ||
      (opened.FileAttributes & kFolderLink) != kFolderLink)
    return false;
  FILE_DISPOSITION_INFO disposition{TRUE};
  return SetFileInformationByHandle(link.get(), FileDispositionInfo, &disposition, sizeof disposition) !=
         FALSE;
}

std::string real_path(const std::string& cName) {
  const OwnedHandle entry = open_shared(cName, 0, FILE_FLAG_BACKUP_SEMANTICS);
  return entry ? from_wide(final_path(entry.get())) : std::string();
}

bool SETFILEDATETIME(const std::string& cSource, const std::string& cTarget) {
  const std::optional<FILETIME> time = last_write_time(cSource);
  if (!time) return false;
  // The time of a link is its own, never that of what it leads to.
  const OwnedHandle target = open_own_entry(cTarget, GENERIC_WRITE, FILE_FLAG_BACKUP_SEMANTICS, 0);
  return target && SetFileTime(target.get(), nullptr, nullptr, &*time);
}

FindRecord OWIN32FINDDATA() { return {}; }

FindHandle FINDFIRSTFILE(const std::string& cSpec, FindRecord& record) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(cSpec.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return nullptr;
  record = to_find_record(found);
  return FindHandle(search);
}

bool FINDNEXTFILE(const FindHandle& search, FindRecord& record) {
  WIN32_FIND_DATAA found{};
  if (!search || !FindNextFileA(search.get(), &found)) return false;
  record = to_find_record(found);
  return true;
}

bool FINDCLOSE(FindHandle& search) { return search && FindClose(search.release()); }

std::size_t GETPRIVATEPROFILESECTIONNAMES(std::string& cBuffer, std::size_t nSize, const std::string& cIni) {
  const auto size = static_cast<DWORD>(std::min(nSize, cBuffer.size()));
  // Not every system closes a list that it had to cut.
  std::fill_n(cBuffer.begin(), size, '\0');
  return GetPrivateProfileSectionNamesA(cBuffer.data(), size, cIni.c_str());
}

}  // namespace voltarix
