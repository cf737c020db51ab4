#pragma once

#include <windows.h>

#include <string>

#include "win32/handles.h"

// The current printer and its settings: the Windows default printer as it is on first use, until the user
// chooses another in PRINTERSETUP.

namespace voltarix {

/// A device context of the current printer. Null when there is none.
OwnedDC GETPRINTDEFAULT();

/// The device name of the current printer. Empty when there is none.
std::string PRNGETNAME();

/// A device context of a named printer, with the current settings (paper, orientation) if there are any yet.
/// Null when it cannot be opened.
OwnedDC PRINTERDCFROMNAME(const std::string& cDriver, const std::string& cModel, const std::string& cPort);

/// Where the printable area begins on the paper, in device pixels.
POINT PRNOFFSET(HDC hDC);

/// Shows the system's print set-up dialog over the active window. When the user confirms, the choice becomes
/// the current printer and settings, and the result is a device context of it; otherwise it is null.
OwnedDC PRINTERSETUP();

}  // namespace voltarix
