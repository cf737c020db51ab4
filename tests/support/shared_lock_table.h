#pragma once

#include "library/core/user_context.h"
#include "runtime/file_names.h"
#include "system/file_system.h"
#include "tests/support/scratch_folder.h"

namespace voltarix::test {

/// Puts a file at the path of the shared lock table, outside every scratch folder, for as long as it lives.
class SharedLockTable {
 public:
  explicit SharedLockTable(std::string_view bytes = "") {
    CREATEDIR(folder_part(kSharedLockTable));
    put_file(kSharedLockTable, bytes);
  }
  ~SharedLockTable() {
    DELETEFILE(kSharedLockTable);
    REMOVEDIR(folder_part(kSharedLockTable));
  }
  SharedLockTable(const SharedLockTable&) = delete;
  SharedLockTable& operator=(const SharedLockTable&) = delete;
};

}  // namespace voltarix::test
