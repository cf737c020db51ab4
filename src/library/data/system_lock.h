#pragma once

// The one lock of all the programs that share a lock table: the record lock on the only record of the table
// NET. It is not counted, and it exists only for a program that has a user context.

namespace voltarix {

/// Creates the lock table in the current folder unless there is one, there or at the shared path. Uses, and
/// so closes, the selected work area. When it fails, the program ends.
void SCREATE();

/// Takes the system lock, waiting for as long as another program holds it. The selected work area stays.
void SLOCK();

/// Releases the system lock if it is held. The selected work area stays.
void SUNLOCK();

}  // namespace voltarix
