#pragma once

#include <string>

#include "win32/handles.h"

namespace voltarix {

/// A folder of one program's own in the system's temporary folder.
struct WorkFolder {
  std::string name;       ///< A unique name.
  std::string path;       ///< With its trailing backslash.
  OwnedHandle held_file;  ///< While it is open, the start-up of other programs leaves the folder alone.
};

/// Makes a work folder that no other process can have taken. Raises the file error when it cannot.
WorkFolder create_work_folder();

}  // namespace voltarix
