#pragma once

#include <string>

// The server companion: a program that sits in the notification area and executes the command files that
// others drop into its current folder. It must run from "SERVER.EXE" in that folder, and supplies the icon
// resource "ICONA" and, through register_routine, the routines Manutenzione, AggiornaDatabase and SincWeb.

namespace voltarix {

/// Serves the application `cName` until the user chooses "Chiudi". Call it while no message loop runs.
/// A command whose routine fails, or is not supplied, ends as done; a routine that quits ends the server.
void SERVER(const std::string& cName);

}  // namespace voltarix
