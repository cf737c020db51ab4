// Copies each pair of its arguments, source then target, with COPYFILE, and writes "copied" or "failed" for
// each on a line of its own.

#include <iostream>

#include "system/file_system.h"

int main(int argc, char** argv) {
  for (int pair = 1; pair + 1 < argc; pair += 2)
    std::cout << (voltarix::COPYFILE(argv[pair], argv[pair + 1]) ? "copied" : "failed") << '\n';
}
