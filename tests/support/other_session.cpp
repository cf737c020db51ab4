/*
 * Starts a program in the background through the host's shell and keeps the process number that
 * the shell prints. Waiting, killing and the check for life all work through that number.
 */
#include "tests/support/other_session.h"

#include <stdexcept>

#include "tests/support/child_process.h"
#include "tests/support/host_shell.h"
#include "tests/support/wait_for.h"

namespace voltarix::test {

OtherSession::OtherSession(const std::string& program, const std::vector<std::string>& arguments) {
  std::string command = shell_quoted(VOLTARIX_SOURCE_DIR "/tools/wine/run") + " " +
                        host_path(program.find('\\') == std::string::npos ? built_program(program) : program);
  for (const std::string& argument : arguments) command += " " + shell_quoted(argument);
  // The redirections keep the session's own output out of what host_shell returns, so only the
  // number comes back.
  process_ = host_shell(command + " </dev/null >/dev/null 2>&1 &\necho $!");
  while (!process_.empty() && process_.back() == '\n') process_.pop_back();
}

OtherSession::~OtherSession() {
  if (process_.empty() || !running()) return;
  host_shell("kill " + process_ + " || true");
  static_cast<void>(wait_for([this] { return !running(); }));
}

void OtherSession::kill() {
  host_shell("kill " + process_ + " || true");
  wait();
}

void OtherSession::wait() {
  if (!wait_for([this] { return !running(); })) throw std::runtime_error("the other session did not end");
}

bool OtherSession::running() const {
  // Ended is also a process that nobody has reaped, as in a container whose first process reaps none.
  const std::string stat = "/proc/" + process_ + "/stat";
  // The pattern matches a state letter other than Z: "12 (run) S" prints yes, while a zombie or a
  // missing stat file prints nothing.
  return host_shell("! grep -qs '^[0-9]* ([^)]*) [^Z]' " + stat + " || echo yes") == "yes\n";
}

}  // namespace voltarix::test
