#pragma once

#include <string>

namespace voltarix::test {

/// Makes `link` a link to the folder `target`, which Windows shows as a folder with the reparse-point
/// attribute. Throws when it cannot.
void make_folder_link(const std::string& link, const std::string& target);

}  // namespace voltarix::test
