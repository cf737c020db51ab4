#pragma once

#include <string>
#include <vector>

namespace voltarix::test {

/// A program of this build run in a Wine session of its own, in the current folder, as the copy of another
/// user on a shared folder runs: its share modes do not meet ours, but byte locks on files do. Its jobs go to
/// the same spooler as ours. The session is ended if it outlives the object. `program` is one of this build's
/// programs, or a full path.
class OtherSession {
 public:
  OtherSession(const std::string& program, const std::vector<std::string>& arguments);
  ~OtherSession();
  OtherSession(OtherSession&&) = default;

  /// Waits for the session to end. Throws when the deadline passes first.
  void wait();

  /// Ends the session and all that runs in it at once, as when its user logs out, and waits for its end.
  void kill();

 private:
  bool running() const;

  std::string process_;  // The host's number of the process that runs the session.
};

}  // namespace voltarix::test
