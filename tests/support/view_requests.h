#pragma once

#include <string>
#include <string_view>

namespace voltarix::test {

/// The sections of a SETVIEW that list work areas 1 to `areas`, each once: `Table` with the table
/// `folder` + "T" + n + ".DBF", `Alias` with "A" + n, and an `Index` section with `bags` bags named
/// `folder` + n + ".CDX". The command and the `Select` and `Order` sections are the caller's.
std::string listed_areas(int areas, int bags, std::string_view folder);

}  // namespace voltarix::test
