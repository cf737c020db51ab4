#include "system/folders.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "library/core/messages.h"
#include "runtime/text.h"
#include "system/file_system.h"
#include "win32/files.h"

namespace voltarix {
namespace {

void change_attribute(const std::string& name, DWORD bit, bool set) {
  const DWORD attributes = GETFILEATTRIBUTES(name);
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  const DWORD wanted = set ? attributes | bit : attributes & ~bit;
  if (wanted != attributes) SETFILEATTRIBUTES(name, wanted);
}

/// Tells the user what could not be done to `name`. Always false, the result of the operation.
bool report_failure(const std::string& action, const std::string& name) {
  POPMSG("Impossibile " + action + " " + name + ".", kMessageInfo);
  return false;
}

/// The deepest folder on the way to the full path `path` that exists (`path` itself when it does); empty when
/// not even its root is there.
std::string nearest_existing(std::string path) {
  while (GETFILEATTRIBUTES(path) == INVALID_FILE_ATTRIBUTES) {
    const std::size_t cut = path.size() < 2 ? std::string::npos : path.find_last_of('\\', path.size() - 2);
    if (cut == std::string::npos || cut <= 1) return {};
    // A root keeps its backslash: "C:" alone would be the current folder of the drive.
    path.resize(path[cut - 1] == ':' ? cut + 1 : cut);
  }
  return path;
}

/// `inner` is `outer` or lies inside it. Both are full paths.
bool within(const std::string& inner, const std::string& outer) {
  const auto as_folder = [](const std::string& path) {
    return UPPER(path.ends_with('\\') ? path : path + "\\");
  };
  return !inner.empty() && !outer.empty() && as_folder(inner).starts_with(as_folder(outer));
}

/// `target`, which need not exist yet, is `source` or lies inside it, by their names or by the folders
/// that the names lead to through links.
bool lies_within(const std::string& target, const std::string& source) {
  // With a backslash, as in the listing of a folder: "C:" is then the root, not the current folder.
  const std::string target_folder = FULLNAME(target + "\\");
  const std::string source_folder = FULLNAME(source + "\\");
  return within(target_folder, source_folder) ||
         within(real_path(nearest_existing(target_folder)), real_path(source_folder));
}

/// The real folders that a copy is inside of, the outermost first.
using CopyPath = std::vector<std::string>;

bool copy_tree(const std::string& source, const std::string& target, bool lCreate, CopyPath& inside);

bool copy_entry(const DirectoryEntry& entry, const std::string& from_folder, const std::string& to_folder,
                CopyPath& inside) {
  const std::string source = from_folder + "\\" + entry.name;
  const std::string target = to_folder + "\\" + entry.name;
  if (entry.is_folder()) return copy_tree(source, target, true, inside);
  return COPYFILE(source, target) || report_failure("copiare il file", source);
}

bool copy_tree(const std::string& source, const std::string& target, bool lCreate, CopyPath& inside) {
  // A link back to a folder that the copy is inside of would be copied into itself without end, and so would
  // a target inside the source.
  std::string real_source = real_path(source);
  const bool loops =
      std::ranges::any_of(inside, [&](const std::string& outer) { return within(outer, real_source); });
  if (loops || lies_within(target, source) || (lCreate && !CREATEDIR(target)))
    return report_failure("creare la cartella", target);
  if (!SETFILEDATETIME(source, target)) return report_failure("impostare data e ora della cartella", target);
  const std::vector<DirectoryEntry> entries = DIRECTORY(source + "\\*.*", {.hidden = true, .folders = true});
  // A folder that cannot be listed, its path being too long say, is not copied whole as an empty one would
  // be.
  if (entries.empty() && FERROR() != ERROR_SUCCESS && FERROR() != ERROR_FILE_NOT_FOUND)
    return report_failure("copiare la cartella", source);
  inside.push_back(std::move(real_source));
  const bool copied = std::ranges::all_of(
      entries, [&](const DirectoryEntry& entry) { return copy_entry(entry, source, target, inside); });
  inside.pop_back();
  return copied;
}

/// A link to a file, which Wine lists as its target, keeps all its target's attributes: the attribute calls
/// and the erasing act on the folder's own entry only, and leave a link that they cannot address as itself.
bool delete_entry(const DirectoryEntry& entry, const std::string& folder) {
  const std::string path = folder + "\\" + entry.name;
  if (entry.is_folder()) return DELETEDIR(path);
  CLEARREADONLY(path);
  CLEARHIDDEN(path);
  return FERASE(path) || report_failure("cancellare il file", path);
}

bool remove_folder(const std::string& folder) {
  return REMOVEDIR(folder) || report_failure("cancellare la cartella", folder);
}

}  // namespace

void CLEARREADONLY(const std::string& cFile) { change_attribute(cFile, FILE_ATTRIBUTE_READONLY, false); }

void CLEARHIDDEN(const std::string& cFile) { change_attribute(cFile, FILE_ATTRIBUTE_HIDDEN, false); }

void CLEARSYSTEM(const std::string& cFile) { change_attribute(cFile, FILE_ATTRIBUTE_SYSTEM, false); }

void SETHIDDEN(const std::string& cFile) { change_attribute(cFile, FILE_ATTRIBUTE_HIDDEN, true); }

bool COPYDIR(const std::string& cSource, const std::string& cTarget, bool lCreate) {
  CopyPath inside;
  return copy_tree(cSource, cTarget, lCreate, inside);
}

bool DELETEDIR(const std::string& cDir, bool lRemoveSelf) {
  // An empty name would address the root of the drive.
  if (is_blank(cDir)) return report_failure("cancellare la cartella", cDir);
  // What a link to a folder leads to is never emptied, so a link given to be emptied fails. One given to be
  // removed goes as the link itself where the system can do that; Wine cannot, and there it stays and fails.
  if (is_link(cDir))
    return (lRemoveSelf && remove_folder_link(cDir)) || report_failure("cancellare la cartella", cDir);

  for (const DirectoryEntry& entry :
       DIRECTORY(cDir + "\\*.*", {.hidden = true, .system = true, .folders = true})) {
    if (!delete_entry(entry, cDir)) return false;
  }
  if (!lRemoveSelf) return true;
  CLEARREADONLY(cDir);
  CLEARHIDDEN(cDir);
  return remove_folder(cDir);
}

}  // namespace voltarix
