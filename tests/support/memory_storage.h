#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tables/storage.h"

namespace voltarix::test {

/// Files in memory, with Windows' rules for sharing and locking, on which the table engine works while this
/// object lives. Two work areas on one table behave as two processes do.
class MemoryStorage final : public Storage {
 public:
  MemoryStorage();
  MemoryStorage(const MemoryStorage&) = delete;
  MemoryStorage& operator=(const MemoryStorage&) = delete;

  /// Closes every table.
  ~MemoryStorage() override;

  /// The bytes of a file, to look at or to damage. It is created if need be. Names are in upper case.
  std::string& bytes(const std::string& name);
  bool exists(const std::string& name) const { return files_.contains(name); }

  /// Called before every write and truncation; may throw to fail it.
  std::function<void(const std::string& name)> before_write;

  /// By how many bytes the files may still grow. A write that needs more is cut short and fails.
  std::optional<std::size_t> free_space;

  /// The calls so far that read, and that took a lock.
  std::size_t reads = 0;
  std::size_t locks = 0;

  std::string full_path(const std::string& name) override;
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override;
  bool erase(const std::string& path) noexcept override;

  /// A scramble that depends on the password, the salt and the nonce, and protects nothing.
  std::unique_ptr<Cipher> derive_cipher(std::string_view password, std::string_view salt) override;

 private:
  struct Content;
  class MemoryFile;

  std::map<std::string, std::unique_ptr<Content>> files_;
};

}  // namespace voltarix::test
