#pragma once

namespace voltarix {

/// Fixes the global settings, creates the access variables and clears away what earlier runs left behind.
void VUKO_INIT();

/// The table engine's start-up, which installs no default driver: that is left to VUKO_INIT.
void RDDSYS();

/// Closes every table and removes what this run made: the view bags and the user's work folder.
void VUKO_EXIT();

/// Closes every work area, selects the first and erases the view bags.
void CLOSEALL();

}  // namespace voltarix
