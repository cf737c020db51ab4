#pragma once

#include <string>

#include "win32/handles.h"

namespace voltarix::test {

/// The full path of a program of this build, such as "VOLTARIX.EXE".
std::string built_program(const std::string& name);

/// A second process, started in the current folder. It is killed if it outlives the object.
class ChildProcess {
 public:
  explicit ChildProcess(const std::string& program, const std::string& arguments = "");
  ~ChildProcess();
  ChildProcess(ChildProcess&&) = default;

  DWORD id() const { return GetProcessId(process_.get()); }
  bool running() const;

  /// Waits for the process to end and returns its exit code. Throws when the deadline passes first.
  DWORD wait();

  /// Ends the process at once, as a crash would.
  void kill();

 private:
  OwnedHandle process_;
};

}  // namespace voltarix::test
