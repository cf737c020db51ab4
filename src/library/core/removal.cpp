/*
 * Erases single files or the files directly in a folder, with two ways to fail: DELDIR just
 * returns, while DELFILE and DELROOT throw Break through a shared helper.
 */
#include "library/core/removal.h"

#include "library/core/disks.h"
#include "library/core/messages.h"
#include "library/data/system_lock.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "system/file_system.h"
#include "win32/files.h"

namespace voltarix {
namespace {

void erase_unless_read_only(const std::string& file) {
  if (ISREADONLY(file)) throw Break{};
  // Any other failure, such as a missing file, counts as done.
  if (FERASE(file) || FERROR() != kNotOwnEntry) return;
  // Released first, so that the system lock is not held while the user reads the message.
  SUNLOCK();
  POPMSG("File non accessibile.", kMessageInfo);
  throw Break{};
}

/// An empty name would address the root of the drive, and the files seen through a link are another
/// folder's.
bool is_left_alone(const std::string& folder) { return is_blank(folder) || is_link(folder); }

}  // namespace

void DELDIR(const std::string& cDir) {
  if (is_left_alone(cDir)) return;
  for (const DirectoryEntry& file : DIRECTORY(cDir + "\\*.*", {.hidden = true})) {
    if (!FERASE(cDir + "\\" + file.name)) return;
  }
}

void DELFILE(const std::string& cFile) {
  if (ISPROTECTED(drive_of(cFile))) throw Break{};
  erase_unless_read_only(cFile);
}

void DELROOT(const std::string& cDir) {
  if (is_left_alone(cDir)) return;
  // Tested once, before the first file is erased.
  if (ISPROTECTED(cDir)) throw Break{};
  for (const DirectoryEntry& file : DIRECTORY(cDir + "\\*.*"))
    erase_unless_read_only(cDir + "\\" + file.name);
}

}  // namespace voltarix
