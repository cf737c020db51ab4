#pragma once

#include <string>

namespace voltarix {

/// The program's entry: prints the ESC/P job file `cFile` as one page on the current printer, under the
/// document name `cDocument`. A file that does not exist gives a blank page; one that cannot be read, a name
/// that Windows cannot look up, and one that names no single file (a wildcard, a folder, or a name that ends
/// in a backslash) get a message and no page. An argument that the command line lacks is passed as an empty
/// text.
void MAIN(const std::string& cFile, const std::string& cDocument);

}  // namespace voltarix
