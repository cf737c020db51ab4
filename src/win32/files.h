#pragma once

#include <windows.h>

#include <cstdint>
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

bool FERASE(const std::string& name);

/// Fails when `to` exists.
bool FRENAME(const std::string& from, const std::string& to);

enum class FileAccess { kRead, kWrite };
enum class FileSharing { kExclusive, kDenyNone };

/// Opens an existing file. The handle is empty on failure.
OwnedHandle FOPEN(const std::string& name, FileAccess access, FileSharing sharing);

/// Creates a file, or empties the one that is there, for exclusive writing. The handle is empty on failure.
OwnedHandle FCREATE(const std::string& name);

/// Like FCREATE, but fails with ERROR_FILE_EXISTS when the name is taken: of two processes only one gets it.
OwnedHandle create_new_file(const std::string& name);

/// Every byte of a file. Nothing when it cannot be read (look_up_file tells whether it is missing), and
/// nothing, with ERROR_FILE_TOO_LARGE, when it holds more than `most` bytes or more than memory can hold.
std::optional<std::string> read_file(const std::string& name, std::size_t most = SIZE_MAX);

/// read_file without the end-of-text byte (Ctrl-Z) that may close the file.
std::optional<std::string> MEMOREAD(const std::string& name);

/// Makes `bytes` the whole content of a file.
[[nodiscard]] bool write_file(const std::string& name, std::string_view bytes);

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
