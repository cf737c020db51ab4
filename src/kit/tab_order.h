#pragma once

#include <windows.h>

// The order in which Tab visits the controls: that of Windows' dialog manager, except that a folder's strip
// of tabs is a stop too, before the controls of its page. The dialog manager never stops at a container.

namespace voltarix {

/// The stop after or before `control` in its top-level window, going round. Null when there is no other.
HWND next_tab_stop(HWND control, bool backwards);

/// Where the user starts working in a dialog or page, which may still be hidden: its first stop that is no
/// strip of tabs. Null when there is none.
HWND first_tab_stop(HWND dialog);

}  // namespace voltarix
