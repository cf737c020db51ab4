#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tables/dbf_layout.h"
#include "tables/storage.h"

namespace voltarix {

/// Remembers which records of a table are deleted, so that counting rows need not read the table again.
/// Whoever changes a mark first raises a counter in the header, and holds the header lock until the record is
/// written; a counter that has moved makes everyone else forget what they knew.
class DeletionMarks {
 public:
  DeletionMarks(File& file, const DbfLayout& layout) : file_(file), layout_(layout) {}

  /// Goes up whenever an answer of is_deleted() may have changed.
  std::uint64_t version() const { return version_; }

  /// Catches up with other processes, given the head of the file as it was just read.
  void refresh(std::string_view head);

  /// The record must exist, and `count` be the table's number of records.
  bool is_deleted(std::uint32_t record, std::uint32_t count);

  /// Takes note of a record that was read or written. That also catches writers who keep no counter.
  void observe(std::uint32_t record, bool deleted);

  /// Announces a change of a mark. Keep the result until the record is written.
  [[nodiscard]] RangeLock announce_change();

  void forget();

  std::size_t memory_held() const { return marks_.capacity() * sizeof(Mark); }

 private:
  enum class Mark : std::uint8_t { kUnknown, kLive, kDeleted };

  std::uint32_t read_counter();
  void load_around(std::uint32_t record);

  File& file_;
  const DbfLayout& layout_;
  std::vector<Mark> marks_;  ///< By record number - 1.
  std::optional<std::uint32_t> counter_;
  std::uint64_t version_ = 0;
};

}  // namespace voltarix
