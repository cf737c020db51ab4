#pragma once

#include <string>

#include "runtime/error.h"
#include "runtime/scoped_value.h"
#include "runtime/settings.h"
#include "tests/support/scratch_folder.h"

namespace voltarix::test {

/// The library as a program has it after start-up, with the real error handler, in an empty scratch folder
/// and with an empty TEMP of its own, which child processes inherit. The destructor shuts it down and forgets
/// the settings, memory variables, user context, table password, wait box and quit message.
class StartedLibrary {
 public:
  StartedLibrary();
  ~StartedLibrary();
  StartedLibrary(const StartedLibrary&) = delete;
  StartedLibrary& operator=(const StartedLibrary&) = delete;

  /// The full path of the scratch folder, without a trailing backslash.
  std::string path() const { return folder_.path(); }

 private:
  std::string previous_temp_;
  ScratchFolder temp_;
  ScratchFolder folder_;
  ScopedValue<Settings> settings_{settings()};
  ScopedErrorHandler handler_{{}};
};

}  // namespace voltarix::test
