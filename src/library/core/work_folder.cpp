#include "library/core/work_folder.h"

#include <windows.h>

#include <utility>

#include "library/core/names.h"
#include "library/core/user_context.h"
#include "system/file_system.h"
#include "win32/files.h"

namespace voltarix {

WorkFolder create_work_folder() {
  for (;;) {
    const std::string name = GETNEWFNAME();
    const std::string folder = temporary_folder() + name;
    if (!CREATEDIR(folder)) {
      const DWORD cause = GetLastError();
      if (cause == ERROR_ALREADY_EXISTS) continue;
      raise_file_error(FileAction::kCreate, folder, cause);
    }
    const std::string path = folder + "\\";
    // Its use byte, held alone, keeps it from the clean-up of a program in another Wine session, where no
    // share mode does.
    if (OwnedHandle held = create_new_file(path + kHeldFileName)) return {name, path, std::move(held)};
    // Until its file is held, a program that starts may take the folder for a leftover and remove it.
    if (FERROR() != ERROR_PATH_NOT_FOUND) raise_file_error(FileAction::kCreate, path + kHeldFileName);
  }
}

}  // namespace voltarix
