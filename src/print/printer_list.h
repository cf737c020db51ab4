#pragma once

#include <string>
#include <vector>

#include "win32/handles.h"

namespace voltarix {

/// An empty text, then the names of the installed printers in ascending order.
std::vector<std::string> ADEVNAMES();

/// Shows the system's print set-up dialog. True when the user confirmed: later jobs that name no printer
/// then go to the one chosen.
bool PSETUP();

/// A device context of the installed printer with this name. Null when it cannot be opened.
OwnedDC open_printer(const std::string& cModel);

/// Tells the user that the printer cannot be opened.
void report_missing_printer(const std::string& cModel);

/// The hooks for printing the contents of a window. The system prints no windows, so they do nothing.
void PRINTBEGIN(const auto&...) {}
void PRINTEND(const auto&...) {}
void PAGEBEGIN(const auto&...) {}
void PAGEEND(const auto&...) {}

}  // namespace voltarix
