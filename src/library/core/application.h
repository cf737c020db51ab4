#pragma once

#include <functional>

namespace voltarix {

/// Starts the library: the error handler, OLE, the table engine's files and cipher, the kit's hooks,
/// VUKO_INIT.
void start_library();

/// Ends what start_library began: VUKO_EXIT, the image library, every table, OLE.
void shut_down_library();

/// Runs `body` between start-up and shut-down and returns the exit code for the process. That is 0, also when
/// a BREAK finds no recovery point or the program quits. A fatal error is appended to "error.log" and shown,
/// and gives 1.
int run_application(const std::function<void()>& body);

/// Ends the program from anywhere: posts the quit message and unwinds to the shut-down.
[[noreturn]] void quit_application();

}  // namespace voltarix
