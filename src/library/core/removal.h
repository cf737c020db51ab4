#pragma once

#include <string>

// Folders are named without a trailing backslash. An empty name erases nothing, and nor does a link to a
// folder: it stays, and so does all it leads to. A link to a file is erased as the link itself where the
// system can do that (Windows). Wine cannot, and there it stays with all it leads to: DELDIR stops at it as
// at a file that will not go, and DELFILE and DELROOT take it for a file that may not be written. No routine
// here removes a folder or goes into a subfolder.

namespace voltarix {

/// Erases the files of a folder, hidden ones too, and stops quietly at the first that will not go.
void DELDIR(const std::string& cDir);

/// Erases a file, which may be missing. BREAKs after a message when the disk or the file may not be written.
void DELFILE(const std::string& cFile);

/// Erases the ordinary files of a folder, or of the root of a drive such as "A:". BREAKs like DELFILE; what
/// was erased until then stays erased.
void DELROOT(const std::string& cDir);

}  // namespace voltarix
