#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/handles.h"

// The runtime's file calls. None raises an error: a failure is the result, and FERROR() tells its cause.
// All of them obey SET FILECASE.

namespace voltarix {

/// `path` as the file calls hand it to Windows: under SET FILECASE "UPPER" its file name, but not its folder,
/// is in upper case.
std::string apply_file_case(std::string_view path);

/// The Windows error code of the last open, creation, read, write, erase, rename or listing; 0 when it
/// worked.
DWORD FERROR();

/// What was being done to a file, which decides how its failure is described.
enum class FileAction { kOpen, kCreate, kRead, kWrite };

/// Hands the failure to the error handler, which as a rule shows a message and BREAKs.
[[noreturn]] void raise_file_error(FileAction action, const std::string& name, DWORD os_code = FERROR());

/// Whether a file, not a folder, has this name or matches this mask. Nothing when Windows cannot tell, as for
/// a name too long or not valid, or a folder that may not be looked into; FERROR() then gives its answer.
std::optional<bool> look_up_file(const std::string& name);

/// look_up_file, where a name that Windows cannot look up names no file.
bool file_exists(const std::string& name);

/// What DIRECTORY lists besides the ordinary files, among which the read-only ones count.
struct DirectoryFilter {
  bool hidden = false;
  bool system = false;
  bool folders = false;
};

struct DirectoryEntry {
  std::string name;  ///< Without its folder.
  DWORD attributes = 0;

  bool is_folder() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
  /// A symbolic link or a junction, which a removal must not go through.
  bool is_link() const { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
};

/// The entries that match `mask`, in the order Windows gives them. "." and ".." are never listed. Nothing
/// matched leaves FERROR() at 0, or at ERROR_FILE_NOT_FOUND; any other code says the folder was not read.
std::vector<DirectoryEntry> DIRECTORY(const std::string& mask, DirectoryFilter filter = {});

/// Erases a file of the folder's own, never what a link leads to (see erase_own_entry).
bool FERASE(const std::string& name);

/// Fails when `to` exists. Moves a file to another volume too (see move_own_file): never what a link leads
/// to.
bool FRENAME(const std::string& from, const std::string& to);

enum class FileAccess { kRead, kWrite };
enum class FileSharing { kExclusive, kDenyNone };

/// Opens an existing file. The handle is empty on failure. An exclusive one also holds the file's use byte
/// alone (see win32/file_use.h), and so fails too while a program of another Wine session uses the file.
OwnedHandle FOPEN(const std::string& name, FileAccess access, FileSharing sharing);

/// Creates a file, or empties the one that is there, for exclusive writing; never through a link (see
/// create_own_file). The handle is empty on failure.
OwnedHandle FCREATE(const std::string& name);

/// Like FCREATE, but fails with ERROR_FILE_EXISTS when the name is taken: of two processes only one gets it.
/// The new file's use byte is held alone, as FCREATE holds it.
OwnedHandle create_new_file(const std::string& name);

/// Every byte of a file. Nothing when it cannot be read (look_up_file tells whether it is missing), and
/// nothing, with ERROR_FILE_TOO_LARGE, when it holds more than `most` bytes or more than memory can hold.
std::optional<std::string> read_file(const std::string& name, std::size_t most = SIZE_MAX);

/// read_file without the end-of-text byte (Ctrl-Z) that may close the file.
std::optional<std::string> MEMOREAD(const std::string& name);

/// Makes `bytes` the whole content of a file.
[[nodiscard]] bool write_file(const std::string& name, std::string_view bytes);

// A folder that others can write in may hold a link where the system expects a file of its own. The calls
// below act only on the entry that a name has in its folder, and check it on the handle they then act
// through, so that nothing can be put in its place in between. Windows opens a link itself. Wine 8.0 cannot:
// a host link to a file opens as its target (with or without FILE_FLAG_OPEN_REPARSE_POINT, and with no
// reparse attribute), and a dangling one cannot be opened, is not listed, and makes an exclusive creation
// fail with ERROR_FILE_EXISTS. There such a link stays and the call fails with kNotOwnEntry. Links to folders
// on the way are followed, however long the real path they lead to. Names are handed to Windows as they are,
// and FERROR() tells the outcome.

/// Why a call below refused a name: it is a link that cannot be addressed as itself, or a dangling one.
inline constexpr DWORD kNotOwnEntry = ERROR_CANT_ACCESS_FILE;

/// Where the system finds an open entry, with every link on the way resolved, as "\\?\C:\..." where it can;
/// empty when it cannot tell.
std::wstring final_path(HANDLE entry);

/// Opens what `path` names in its folder, a link as the link itself: the handle's final path is the folder's
/// final path and the name. A folder may be named with a backslash after it. Empty, with kNotOwnEntry, when
/// the system could open only what a link leads to. Add FILE_FLAG_BACKUP_SEMANTICS to `flags` to open a
/// folder.
OwnedHandle open_own_entry(const std::string& path, DWORD access, DWORD flags = 0,
                           DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);

/// Erases a file, or a link as the link itself, never a folder. Fails, as DeleteFile does, for a read-only
/// file and one that another process holds without sharing its deletion.
bool erase_own_entry(const std::string& path);

/// Gives a file or folder, or a link itself, these attribute bits (those that can be set; none is "normal").
bool set_own_attributes(const std::string& path, DWORD attributes);

// The same, for a name that the Windows code page may not hold.
OwnedHandle open_own_entry(const std::wstring& path, DWORD access, DWORD flags = 0,
                           DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
bool erase_own_entry(const std::wstring& path);
bool set_own_attributes(const std::wstring& path, DWORD attributes);

/// Opens an existing file that lies in its folder under this name: a link of any kind there, the link itself
/// too, is refused with kNotOwnEntry.
OwnedHandle open_own_file(const std::string& path, DWORD access, DWORD sharing);

/// Whether an open file is the one that `path` names in its folder: not what a link there leads to, nor the
/// link itself. False also when the system cannot tell.
bool is_own_file(HANDLE file, const std::string& path);

/// Whether `path` still leads to the open file `file`: false once that file has been renamed or erased, also
/// by a program in another Wine session, which the system does not show this one, or another file took its
/// name.
bool still_named(HANDLE file, const std::string& path);

enum class Existing { kEmpty, kKeep };

/// Creates a file for the system's own use, never through a link. An ordinary file of that name in the folder
/// is emptied or kept; a link is removed first where the system can, and elsewhere the creation fails with
/// kNotOwnEntry, as it does for a dangling link. GetLastError() also tells a failure. A file that it makes
/// with a sharing that admits no writer also holds its use byte alone until the handle is closed (see
/// win32/file_use.h), so that a copy in another Wine session can neither empty nor open it for its own use;
/// `holds_use`, when given, tells whether it does.
OwnedHandle create_own_file(const std::string& path, DWORD access, DWORD sharing, Existing existing,
                            bool* holds_use = nullptr);

/// Has an open file erased once its last handle is closed, whatever its name holds by then. The handle needs
/// the right to delete.
bool erase_open_file(HANDLE file);

/// Gives an open file a new full path, which must not be taken, without letting go of it. GetLastError()
/// tells a failure: ERROR_NOT_SAME_DEVICE for another volume.
bool rename_handle(HANDLE file, const std::string& to);

/// Moves a file or folder of the folder's own to `to`, which must not exist. A file also moves to another
/// volume, where it keeps its times and attributes; a folder fails there with ERROR_NOT_SAME_DEVICE. A link
/// that the system addresses as itself (Windows) is renamed as the link within its volume, and moved to no
/// other. Fails, as the system's own move does, while another process holds the file without sharing its
/// deletion.
bool move_own_file(const std::string& from, const std::string& to);

/// Removes an empty folder of the folder's own, or a link to a folder as the link itself, never what it
/// leads to.
bool remove_own_folder(const std::string& path);

/// Makes sure that a writer which opens `path` by its name writes the folder's own file: an ordinary file, or
/// a new empty one where there is none; never a link, to which the call answers false with kNotOwnEntry.
/// Nothing prevents a link being put there afterwards by whoever may write in the folder.
bool claim_own_file(const std::string& path);

/// Lets `writer`, which opens the file it is given by its name (the profile calls, an image library), write
/// the folder's own file `path` without ever naming it, so that no link put there meanwhile can divert it:
/// the writer works on a copy in this user's temporary folder, whose bytes then go into a new file beside
/// `path` that takes its place, its name as the folder lists it, its attributes and its creation time. The
/// copy begins as the file's bytes with Existing::kKeep, empty with Existing::kEmpty. Nothing is made or
/// changed unless the writer succeeds. Fails, with kNotOwnEntry, for a link, with ERROR_ACCESS_DENIED for a
/// read-only file, and as the writer does; GetLastError() tells why.
bool write_through_copy(const std::string& path, Existing start,
                        const std::function<bool(const std::wstring& copy)>& writer);

/// Copies a file to `target` as CopyFile does, the source's attributes and last-write time with it, but never
/// through a link: the copy is made beside the target and takes its place, under the name its folder lists,
/// only once it is whole, so that a copy that fails leaves the target as it was and nothing beside it.
/// Refused with ERROR_FILE_EXISTS when `fail_if_exists` and the target exists, and, as the target's erasure
/// would be (see erase_own_entry), for a link, a read-only file, the source itself and a file that another
/// program uses. GetLastError() tells why.
bool copy_own_file(const std::string& source, const std::string& target, bool fail_if_exists);

/// `path` with its file name as its folder lists it, which may differ in case; `path` itself when it lists
/// none. A file that takes the place of another keeps that name, which a reader that tells case apart seeks.
std::string listed_name(const std::string& path);

/// The letter of the current drive, or "\" when the current folder is on a share without a letter.
std::string CURDRIVE();

/// The current folder of a drive ("C:"; by default the current drive) without the drive and without a
/// backslash at either end: empty at the root.
std::string CURDIR(const std::string& drive = "");

/// The current drive as a prefix for names: "C:", or empty when it has no letter.
std::string current_drive();

/// The drive that `path` begins with, or else current_drive().
std::string drive_of(const std::string& path);

/// The whole path of the current folder: current_drive(), a backslash and CURDIR().
std::string current_folder();

}  // namespace voltarix
