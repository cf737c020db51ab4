#pragma once

#include <string>
#include <string_view>

namespace voltarix::test {

/// The sections of a SETVIEW that list work areas 1 to `areas`, each once: `Table` with the table
/// `folder` + "T" + n + ".DBF", `Alias` with "A" + n, and an `Index` section with `bags` bags named
/// `folder` + n + ".CDX". The command and the `Select` and `Order` sections are the caller's.
std::string listed_areas(int areas, int bags, std::string_view folder);

/// Creates the widest table that DBCREATE makes, of 2,046 text fields of 32, with one blank record: 131 KB,
/// of which every work area that has it open keeps a good part in memory.
void create_widest_table(const std::string& name);

/// A whole SETVIEW that lists `table` in work areas 1 to `areas`, with the aliases "W" + n, and builds the
/// order in the first.
std::string view_of_one_table(std::string_view table, int areas);

}  // namespace voltarix::test
