#pragma once

#include <string>

// Folder names are given without a trailing backslash.

namespace voltarix {

/// Each changes one attribute of a file or folder and keeps the others. A missing name is left alone, and so
/// is a link that the system cannot address as itself (under Wine, every link): what it leads to keeps its
/// own.
void CLEARREADONLY(const std::string& cFile);
void CLEARHIDDEN(const std::string& cFile);
void CLEARSYSTEM(const std::string& cFile);
void SETHIDDEN(const std::string& cFile);

/// Copies a folder tree, leaving out system files and system folders. With `lCreate` the target must not
/// exist yet; it may never lie inside the source, by its name or through a link. A link met inside is copied
/// as the folder it leads to, but one that leads back to a folder being copied fails as a target inside the
/// source would. The first failure shows a message and gives false.
bool COPYDIR(const std::string& cSource, const std::string& cTarget, bool lCreate = true);

/// Deletes all that a folder holds, and with `lRemoveSelf` the folder. A link is never followed: it is
/// removed as the link itself where the system can do that (Windows); under Wine, which cannot, it stays and
/// counts as a file or folder that could not be deleted. A link given as `cDir` is never emptied, so with
/// `lRemoveSelf` false it fails too. The first failure shows a message and gives false, and so does an empty
/// name.
bool DELETEDIR(const std::string& cDir, bool lRemoveSelf = true);

}  // namespace voltarix
