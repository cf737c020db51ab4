#pragma once

#include <functional>
#include <string>
#include <vector>

#include "system/command_file.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/script.h"
#include "win32/files.h"

namespace voltarix::test {

/// Looks like a running server to this process, and deletes each command without executing it.
class CommandTaker {
 public:
  std::vector<std::string> taken;  ///< The bytes of each file.
  std::function<void(const std::string& command_file)> before_deleting;

 private:
  void take_commands() {
    for (const DirectoryEntry& file : DIRECTORY(kPendingCommands)) {
      taken.push_back(file_bytes(file.name));
      if (before_deleting) before_deleting(file.name);
      FERASE(file.name);
    }
  }

  OwnedHandle program_ = FCREATE("SERVER.EXE");
  Ticker ticker_{[this] { take_commands(); }};
};

/// Whether a draft, a pending command or a result lies in the current folder.
inline bool has_command_files() { return file_exists("CMD_*.*"); }

}  // namespace voltarix::test
