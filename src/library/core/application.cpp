#include "library/core/application.h"

#include <windows.h>

#include <ole2.h>

#include <exception>
#include <string>

#include "kit/kept_exception.h"
#include "library/core/error_handler.h"
#include "library/core/kit_hooks.h"
#include "library/core/lifecycle.h"
#include "library/core/messages.h"
#include "runtime/date.h"
#include "runtime/error.h"
#include "system/images.h"
#include "tables/commands.h"
#include "win32/files.h"
#include "win32/table_storage.h"

namespace voltarix {
namespace {

constexpr int kNormalExit = 0;
constexpr int kFatalExit = 1;

/// The outermost recovery point: a BREAK or a quit ends `step`, and what follows it still runs.
void run_to_its_end(const std::function<void()>& step) {
  try {
    step();
    rethrow_kept_exception();
  } catch (const Break&) {
  } catch (const Quit&) {
  }
}

/// Appended to the folder's own log: a link of that name, in a folder that others can write in, takes no
/// report elsewhere.
void append_to_log(const std::string& line) {
  const OwnedHandle log = create_own_file("error.log", FILE_APPEND_DATA, FILE_SHARE_READ, Existing::kKeep);
  DWORD written = 0;
  if (log) WriteFile(log.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

/// Relies on nothing of the library but the file calls, since the rest may be what failed.
void report_fatal_error(const char* text) {
  append_to_log(DTOC(today(), "dd/mm/yyyy") + " " + TIME() + "  " + text + "\r\n");
  // A pending quit message would close the box at once.
  MSG quit;
  PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  MessageBoxA(nullptr, text, "Attenzione", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

}  // namespace

void start_library() {
  ERRORSYS();
  OleInitialize(nullptr);
  install_table_storage();
  install_kit_hooks();
  VUKO_INIT();
}

void shut_down_library() {
  close_wait_box();
  run_to_its_end(VUKO_EXIT);
  run_to_its_end(EXITFREEIMG);
  run_to_its_end(DBCLOSEALL);
  OleUninitialize();
}

int run_application(const std::function<void()>& body) {
  try {
    run_to_its_end([&] {
      start_library();
      body();
    });
    shut_down_library();
    return kNormalExit;
  } catch (const std::exception& error) {
    report_fatal_error(error.what());
    return kFatalExit;
  }
}

void quit_application() {
  PostQuitMessage(kNormalExit);
  throw Quit{};
}

}  // namespace voltarix
