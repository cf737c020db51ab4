#pragma once

#include <string>

namespace voltarix {

/// The program's entry: prints the ESC/P job file `cFile` as one page on the current printer, under the
/// document name `cDocument`. A file that does not exist gives a blank page; an argument that the command
/// line lacks is passed as an empty text.
void MAIN(const std::string& cFile, const std::string& cDocument);

}  // namespace voltarix
