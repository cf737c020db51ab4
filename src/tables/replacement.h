#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tables/held_table.h"

// Putting one table in the place of another. Two files cannot change in one step, so the old ones are kept
// aside meanwhile, and the table file is unusable from the first change to the last. Whoever finds it so
// after a crash puts the old files back. Failures are thrown as TableError.

namespace voltarix {

/// Added to the name of a table file while it is kept aside.
inline constexpr const char* kKeptTableSuffix = ".PREPACK";

/// Added to that name for the new table file while it waits to be renamed. Only with this file beside it is a
/// missing table one that was set aside, and not one that somebody has erased since.
inline constexpr const char* kWaitingTableSuffix = ".PACKED";

enum class Replacing : std::uint8_t {
  kByRenaming,  ///< Falls back on copying when the two tables are on different volumes.
  kByCopying,   ///< Writes over the old files, which so keep their owner and their rights.
};

/// Gives `target` the content of `source`, a table of the same fields that is used up whatever happens. After
/// a failure the target reads as a whole: as it was or, if only the last flush failed, perhaps as the source.
/// A target that is a link, or whose memo file is one, is replaced by copying whatever `how` says.
/// Returns the files that could not be erased and stand in the way of the next replacement: the old files it
/// kept aside, which are void by then, or else those that an earlier one left, and the target is then as it
/// was. No replacement of that table can begin until they are gone.
[[nodiscard]] std::vector<std::string> replace_table(HeldTable target, HeldTable source, Replacing how);

/// Opens a table file, first undoing a replacement that was cut short. While one is under way this fails as
/// for any table that is in exclusive use.
std::unique_ptr<File> open_table_file(const std::string& path, OpenMode mode);

/// Creates a table file, or empties the one that is there. What was set aside under its name stays there.
std::unique_ptr<File> create_table_file(const std::string& path);

}  // namespace voltarix
