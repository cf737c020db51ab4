#pragma once

#include <functional>

namespace voltarix {

/// Serves every pending window message. Returns false when WM_QUIT is pending; that message stays in the
/// queue, so that every enclosing loop ends too. Throws what a handler threw.
bool SYSREFRESH();

/// Waits for and serves window messages until `done` holds; it is asked after every message, and a few times
/// a second besides. Returns false when WM_QUIT ended the wait first. Throws what a handler threw.
bool STOPUNTIL(const std::function<bool()>& done);

/// True inside STOPUNTIL, which modal dialogs and TWindow::Activate wait with.
bool message_loop_runs();

}  // namespace voltarix
