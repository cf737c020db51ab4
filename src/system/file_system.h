#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "win32/handles.h"

// The file-system calls of Windows. Names are passed as they are, whatever SET FILECASE says. A failure is
// the result: nothing is shown and no error is raised. A call that erases, overwrites or changes a file acts
// on the folder's own entry, never through a link: where the system cannot address a link itself (Wine), the
// link stays, nothing behind it is touched and the call fails (win32/files.h).

namespace voltarix {

/// Overwrites an existing target unless `lFailIfExists`: erases it, and then copies to a new file of the name
/// that the folder gave the old one, whatever its case. A target that is the source itself, by another name
/// or through a link, stays, and the copy fails.
bool COPYFILE(const std::string& cSource, const std::string& cTarget, bool lFailIfExists = false);

/// Fails when `cNew` exists. A file may move to another volume, a folder only within its own. A link moves as
/// the link itself; where the system cannot address it so (Wine) it stays, what it leads to is never moved,
/// and the call fails.
bool MOVEFILE(const std::string& cOld, const std::string& cNew);

bool DELETEFILE(const std::string& cFile);

/// Creates one level. Fails when the folder exists, so of two processes only one gets it.
bool CREATEDIR(const std::string& cDir);

/// The folder must be empty. A link to a folder is removed as the link itself, or else (Wine) stays and
/// fails: what it leads to is never removed.
bool REMOVEDIR(const std::string& cDir);

bool SETCURDIR(const std::string& cDir);

/// The full path of a name, which need not exist; the name itself when Windows cannot resolve it.
std::string FULLNAME(const std::string& cName);

/// The free bytes of the disk that holds `cDir` (by default the current folder); 0 when they cannot be told.
std::uint64_t DISKFREESPACE(const std::string& cDir = "");

/// DRIVE_FIXED and its kin for a root such as "C:\", by default for the current drive.
UINT GETDRIVETYPE(const std::string& cRoot = "");

/// The attribute bits, or INVALID_FILE_ATTRIBUTES (-1) when the name cannot be reached.
DWORD GETFILEATTRIBUTES(const std::string& cName);

bool SETFILEATTRIBUTES(const std::string& cName, DWORD nAttr);

/// True when the name shows as a link to another place (a symbolic link or a junction), which a removal never
/// goes through. Wine 8.0 shows a link to a folder so, but a link to a file as that file: this tells false
/// for it, and only the calls of win32/files.h that check an entry by its handle see it.
bool is_link(const std::string& cName);

/// Removes a link to a folder itself, never what it leads to. False when `cName` is no such link (a link to
/// a file included), or when the system can address only the folder that the link leads to.
bool remove_folder_link(const std::string& cName);

/// The path of an existing file or folder with every link on the way resolved; empty when it cannot be
/// opened.
std::string real_path(const std::string& cName);

/// Copies the last-write time from one file or folder to another. Fails while the target is open elsewhere,
/// and for a target that is a link the system cannot address as itself.
bool SETFILEDATETIME(const std::string& cSource, const std::string& cTarget);

/// One entry of a folder, as FINDFIRSTFILE and FINDNEXTFILE report it.
struct FindRecord {
  DWORD nFileAttr = 0;
  FILETIME cCreatTime{};
  FILETIME cLastATime{};
  FILETIME cLastWTime{};
  DWORD nFileSizeH = 0;
  DWORD nFileSizeL = 0;
  DWORD nReserved0 = 0;
  DWORD nReserved1 = 0;
  std::string cFileName;
  std::string cShortName;
};

using FindHandle = Owned<HANDLE, FindClose>;

/// A blank find record.
FindRecord OWIN32FINDDATA();

/// Starts a search and reports its first entry. The handle is empty when nothing matches.
FindHandle FINDFIRSTFILE(const std::string& cSpec, FindRecord& record);

/// Reports the next entry; false when there is none.
bool FINDNEXTFILE(const FindHandle& search, FindRecord& record);

/// Ends a search before its handle would. False when it was not open.
bool FINDCLOSE(FindHandle& search);

/// Writes the section names of an INI file over the first `nSize` bytes of `cBuffer` (never past its end),
/// each ended by a zero byte and the list by another. Returns the count of bytes written without the last
/// zero.
std::size_t GETPRIVATEPROFILESECTIONNAMES(std::string& cBuffer, std::size_t nSize, const std::string& cIni);

}  // namespace voltarix
