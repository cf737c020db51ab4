#pragma once

#include <memory>

#include "tables/storage.h"

namespace voltarix {

/// The files of a table that is in no work area, open for exclusive use: until they are dropped, no other
/// program can open, change or erase them.
struct HeldTable {
  std::unique_ptr<File> table;
  std::unique_ptr<File> memo;  ///< Null for a table without memo fields.
};

}  // namespace voltarix
