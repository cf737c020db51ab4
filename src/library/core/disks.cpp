/*
 * Answers questions about drives and files by probing them: reading a drive's type or root,
 * creating a file, opening one for writing. The protection and space tests first go through
 * ISREADY, which shows its own message, so a drive that is not ready is reported once. Messages go
 * through report, which releases the system lock before the box waits for the user.
 */
#include "library/core/disks.h"

#include "library/core/messages.h"
#include "library/core/names.h"
#include "library/core/paths.h"
#include "library/data/system_lock.h"
#include "system/file_system.h"
#include "win32/files.h"

namespace voltarix {
namespace {

void report(const std::string& message) {
  SUNLOCK();
  POPMSG(message, kMessageInfo);
}

bool is_listed(char letter, DiskKind kind) {
  const std::string root = std::string(1, letter) + ":\\";
  // A and B are judged by drive type alone; from C on, anything but a CD-ROM must have a readable
  // root.
  if (letter < 'C') return kind != DiskKind::kOther && GETDRIVETYPE(root) == DRIVE_REMOVABLE;
  return kind != DiskKind::kFloppy &&
         (GETDRIVETYPE(root) == DRIVE_CDROM || GETFILEATTRIBUTES(root) != INVALID_FILE_ATTRIBUTES);
}

bool accepts_a_new_file(const std::string& drive) {
  const std::string probe = drive + std::string(8, kTemporaryMark) + "." + std::string(3, kTemporaryMark);
  // Every instance uses the same name: finding it in use means that another one has just created it.
  if (!FCREATE(probe)) return FERROR() == ERROR_SHARING_VIOLATION;
  FERASE(probe);
  return true;
}

}  // namespace

std::vector<std::string> ADISK(DiskKind nType) {
  std::vector<std::string> drives;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (is_listed(letter, nType)) drives.push_back({letter, ':'});
  }
  return drives;
}

bool ISREADY(const std::string& cDrive, bool lMsg) {
  if (DIR(cDrive + ".")) return true;
  if (lMsg) {
    report("Disco non pronto.");
  } else {
    // The lock is released even when no message is wanted, so both failing paths leave the same
    // state.
    SUNLOCK();
  }
  return false;
}

bool ISPROTECTED(const std::string& cDrive) {
  if (!ISREADY(cDrive)) return true;
  if (accepts_a_new_file(cDrive)) return false;
  report("Disco protetto da scrittura.");
  return true;
}

bool ISFULL(const std::string& cDrive, std::uint64_t nBytes) {
  if (cDrive.empty()) return false;
  if (!ISREADY(cDrive)) return true;
  if (DISKFREESPACE(cDrive) >= nBytes) return false;
  report("Spazio su disco insufficiente.");
  return true;
}

bool ISREADONLY(const std::string& cFile) {
  // Only a denied access counts: a missing file or a sharing violation gives false without a
  // message.
  if (FOPEN(cFile, FileAccess::kWrite, FileSharing::kDenyNone) || FERROR() != ERROR_ACCESS_DENIED)
    return false;
  report("File non accessibile.");
  return true;
}

}  // namespace voltarix
