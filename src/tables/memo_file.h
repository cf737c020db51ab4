#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "tables/storage.h"
#include "tables/table_key.h"

namespace voltarix {

/// An FPT file. A memo is never overwritten: a changed one is added at the end, so that reading needs no lock
/// and the old text is whole until the record points to the new one.
class MemoFile {
 public:
  /// A file that `mode` creates gets its header.
  MemoFile(const std::string& path, OpenMode mode, TableKey& key);

  const std::string& path() const { return file_->path(); }

  std::string read(std::uint32_t block);

  /// Returns the block. The text is encrypted when the key has a password.
  std::uint32_t add(std::string_view text);

  void clear();
  void flush() { file_->flush(); }

  std::unique_ptr<File> release_file() && { return std::move(file_); }

 private:
  void require(bool sound) const;
  std::uint64_t blocks_for(std::uint64_t bytes) const { return (bytes + block_size_ - 1) / block_size_; }

  std::unique_ptr<File> file_;
  bool shared_;
  TableKey& key_;
  std::uint32_t block_size_;
};

}  // namespace voltarix
