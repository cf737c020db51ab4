#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace voltarix::test {

/// A new, empty folder that is the current folder while the object lives, and is removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  /// The full path, without a trailing separator.
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

/// Creates or replaces a file. Throws when it cannot.
void put_file(const std::string& name, std::string_view bytes);

/// The bytes of a file. Throws when it cannot be read.
std::string file_bytes(const std::string& name);

}  // namespace voltarix::test
