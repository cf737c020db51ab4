#include "tests/support/child_process.h"

#include <stdexcept>

#include "tests/support/wait_for.h"

namespace voltarix::test {

std::string built_program(const std::string& name) {
  std::string self(MAX_PATH, '\0');
  self.resize(GetModuleFileNameA(nullptr, self.data(), MAX_PATH));
  return self.substr(0, self.rfind('\\') + 1) + name;
}

ChildProcess::ChildProcess(const std::string& program, const std::string& arguments) {
  std::string command_line = '"' + program + "\" " + arguments;
  STARTUPINFOA startup{.cb = sizeof(STARTUPINFOA)};
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    throw std::runtime_error("cannot start " + program);
  }
  CloseHandle(started.hThread);
  process_.reset(started.hProcess);
}

ChildProcess::~ChildProcess() {
  if (process_) kill();
}

bool ChildProcess::running() const { return WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

DWORD ChildProcess::wait() {
  if (!wait_for([this] { return !running(); })) throw std::runtime_error("the process did not end");
  DWORD code = 0;
  GetExitCodeProcess(process_.get(), &code);
  return code;
}

void ChildProcess::kill() {
  TerminateProcess(process_.get(), EXIT_FAILURE);
  WaitForSingleObject(process_.get(), INFINITE);
}

}  // namespace voltarix::test
