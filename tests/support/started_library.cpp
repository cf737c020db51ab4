/*
 * Points TEMP at a scratch folder before the library starts and gives the old value back last, so
 * that start-up, shutdown and the resets between them all run with the scratch folder.
 */
#include "tests/support/started_library.h"

#include <windows.h>

#include "library/core/application.h"
#include "library/core/messages.h"
#include "library/core/names.h"
#include "library/core/user_context.h"
#include "library/data/shared_access.h"
#include "runtime/memory_variables.h"

namespace voltarix::test {

StartedLibrary::StartedLibrary() : previous_temp_(temporary_folder()) {
  previous_temp_.pop_back();
  SetEnvironmentVariableA("TEMP", temp_.path().c_str());
  start_library();
}

StartedLibrary::~StartedLibrary() {
  close_wait_box();
  shut_down_library();
  user_context() = {};
  SETPASSWORD("");
  NETERR(false);
  release_variables("*");
  MSG quit;
  // A WM_QUIT left in this thread's queue would end a later test's message loop.
  PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  SetEnvironmentVariableA("TEMP", previous_temp_.c_str());
}

}  // namespace voltarix::test
