#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace voltarix {

/// The program's arguments in `line`, the command line after the program's name. Blanks separate them, and
/// double quotes keep blanks together. Of the first 127, those that begin with "//" are switches and left
/// out.
std::vector<std::string> split_command_line(std::string_view line);

}  // namespace voltarix
