#pragma once

#include <string>

namespace voltarix {

/// Shows the library's logo with the program's name and version, until the user closes the box.
void INFOS(const std::string& cName, const std::string& cVersion);

}  // namespace voltarix
