// Stands in for the user's mail program: writes its arguments, one a line, to the file that the first one
// names.

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  const std::string draft = std::string(argv[1]) + ".TMP";
  {
    std::ofstream file(draft, std::ios::binary);
    for (int index = 2; index < argc; ++index) file << argv[index] << '\n';
  }
  return std::rename(draft.c_str(), argv[1]);
}
