#include "tests/support/scratch_folder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace voltarix::test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() : previous_(fs::current_path()) {
  std::random_device random;
  do {
    path_ = fs::temp_directory_path() / ("scratch" + std::to_string(random()));
  } while (!fs::create_directory(path_));
  fs::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::remove_all(path_, ignored);
}

void put_file(const std::string& name, std::string_view bytes) {
  std::ofstream file(name, std::ios::binary);
  if (!(file << bytes << std::flush)) throw std::runtime_error("cannot write " + name);
}

std::string file_bytes(const std::string& name) {
  const std::ifstream file(name, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + name);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace voltarix::test
