#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

#include "tests/support/host_shell.h"
#include "tests/support/scratch_folder.h"

namespace voltarix::test {

/// An empty drive whose root is the current folder while the object lives: a root that a test may put at
/// risk.
class ScratchDrive {
 public:
  static constexpr const char* kName = "S:";

  ScratchDrive() {
    host_shell("ln -s \"$PWD\" " + link_);
    if (!SetCurrentDirectoryA("S:\\")) throw std::runtime_error("cannot enter the scratch drive");
  }
  ~ScratchDrive() {
    SetCurrentDirectoryA(root_.path().c_str());
    host_shell("rm -f " + link_);
  }
  ScratchDrive(const ScratchDrive&) = delete;
  ScratchDrive& operator=(const ScratchDrive&) = delete;

 private:
  ScratchFolder root_;
  std::string link_ = "\"$WINEPREFIX/dosdevices/s:\"";
};

}  // namespace voltarix::test
