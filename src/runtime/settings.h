#pragma once

#include <string>

#include "runtime/scoped_value.h"

namespace voltarix {

enum class FileCase { kMixed, kUpper };
enum class MemoType { kFpt = 2 };

/// The SET settings and those of the table driver, with their values before the library's start-up.
struct Settings {
  std::string default_driver = "DBFCDX";
  int lock_scheme = 2;                    ///< SET DBFLOCKSCHEME
  MemoType memo_type = MemoType::kFpt;    ///< Layout of the driver's memo files.
  std::string memo_extension = ".FPT";    ///< Extension of the driver's memo files.
  int auto_share = 1;                     ///< SET AUTOSHARE; 0: each open is shared or not as it asks.
  bool confirm = false;                   ///< SET CONFIRM
  bool century = false;                   ///< SET CENTURY; start-up chooses the date format by it.
  std::string date_format = "mm/dd/yy";   ///< SET DATE FORMAT: runs of d, m and y between literals.
  int decimals = 2;                       ///< SET DECIMALS: those of a quotient.
  bool deleted = false;                   ///< SET DELETED; true hides deleted records.
  int epoch = 1900;                       ///< SET EPOCH: the first year a two-digit year can mean.
  int error_loop = 8;                     ///< SET ERRORLOOP: how deep the error handler may nest.
  FileCase file_case = FileCase::kMixed;  ///< SET FILECASE: of name and extension, never of folders.
  int margin = 0;                         ///< SET MARGIN, in columns of the line printer.
};

/// The settings in force. `const ScopedValue saved(settings());` puts all of them back at the end of a
/// scope, `const ScopedValue margin(settings().margin, 1);` changes one for that long.
Settings& settings();

}  // namespace voltarix
