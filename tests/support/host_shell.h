#pragma once

#include <string>

namespace voltarix::test {

/// Runs a command with the host's /bin/sh in the current folder, also from a test under Wine, and returns its
/// standard output. Throws when it fails, so that a missing tool fails the test.
std::string host_shell(const std::string& command);

/// `text` as one word of a host shell command, whatever it holds.
std::string shell_quoted(const std::string& text);

/// The host's name of a file or folder, quoted for `host_shell`.
std::string host_path(const std::string& name);

}  // namespace voltarix::test
