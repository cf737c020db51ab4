#pragma once

#include <string>

// The server companion: a program that sits in the notification area and executes the command files that
// others drop into its current folder. It must run from "SERVER.EXE" in that folder, and supplies the icon
// resource "ICONA" and, through register_routine, the routines Manutenzione, AggiornaDatabase and SincWeb.

namespace voltarix {

class TTrayIcon;
class TWindow;

/// Serves the application `cName` until the user chooses "Chiudi". Call it while no message loop runs.
/// A BREAK in one of the three routines ends it too.
void SERVER(const std::string& cName);

/// The pop-up menu of the tray icon, at a point of the icon's own window.
void MENUSERVER(TWindow& oWnd, const TTrayIcon& oTray, int nRow, int nCol);

/// Executes the first pending command file, if there is one, and deletes it. When one of the three routines
/// fails the file stays, since its deletion would say "done". `cBaseName` is for the updater.
void SERVERGO(const std::string& cBaseName);

}  // namespace voltarix
