#pragma once

#include <string>

// The server companion: a program that sits in the notification area and executes the command files that
// others drop into its current folder. It must run from "SERVER.EXE" in that folder, and supplies the icon
// resource "ICONA" and, through register_routine, the routines Manutenzione, AggiornaDatabase and SincWeb.

namespace voltarix {

/// Serves the application `cName` until the user chooses "Chiudi". Call it while no message loop runs.
/// A BREAK in one of the three routines ends it too, and leaves the command file, whose deletion would say
/// "done".
void SERVER(const std::string& cName);

}  // namespace voltarix
