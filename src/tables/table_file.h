#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/value.h"
#include "tables/dbf_layout.h"
#include "tables/deletion_marks.h"
#include "tables/held_table.h"
#include "tables/memo_file.h"
#include "tables/record.h"
#include "tables/storage.h"
#include "tables/table_key.h"

namespace voltarix {

/// The full path of the memo file that goes with a table.
std::string memo_path_of(const std::string& table);

/// Records that lie after the last one of a table and do not count yet.
struct Appendix {
  std::uint32_t records;
  char first_flag;
};

/// A DBF file with its memo file. It knows nothing of orders, nor of who may write what.
class TableFile {
 public:
  TableFile(const std::string& name, OpenMode mode);
  TableFile(std::unique_ptr<File> file, OpenMode mode);

  /// Creates the table, for exclusive use. When that fails halfway, nothing of it is left.
  static std::unique_ptr<TableFile> create(const std::string& name, const DbfLayout& layout);

  /// Closes a table and erases its files.
  static void discard(std::unique_ptr<TableFile> table);

  const std::string& path() const { return file_->path(); }
  OpenMode mode() const { return {.shared = mode_.shared, .read_only = mode_.read_only}; }
  const DbfLayout& layout() const { return layout_; }

  /// The layout with the whole header, as a copy of the table keeps it.
  DbfLayout layout_to_copy() const { return DbfLayout::read(*file_, true); }
  const std::vector<Field>& fields() const { return layout_.fields(); }
  TableKey& key() { return key_; }

  /// The number of records when it was last looked at.
  std::uint32_t count() const { return count_; }
  std::uint32_t refresh_count();
  bool has_record(std::uint32_t number) {
    return number > 0 && (number <= count_ || number <= refresh_count());
  }

  /// Looks at the count and the deletion marks. While the answer and count() stay, so does is_deleted().
  std::uint64_t refresh_deletions();
  bool is_deleted(std::uint32_t number) { return deletions_.is_deleted(number, count_); }

  Record blank_record(std::uint32_t number) const { return {number, layout_.blank_record()}; }
  void read(std::uint32_t number, Record& record);

  /// Reads these records, neighbours with one call.
  void read_each(std::span<const std::uint32_t> numbers, const std::function<void(const Record&)>& visit);

  Value get(const Record& record, std::size_t field);
  void put(Record& record, std::size_t field, const Value& value) const;

  RangeLock try_lock(ByteRange range) { return RangeLock::attempt(*file_, range); }

  /// Adds the record's new memos to the memo file and returns the bytes to store for it. The key must have
  /// been prepared.
  std::string pack(const Record& record);

  /// Stores packed bytes over a record.
  void overwrite(std::uint32_t number, std::string_view packed, bool changes_mark);

  /// Appending takes two steps, under the header lock: packed records go after the last one, where they do
  /// not count yet, and then the header counts them.
  [[nodiscard]] Appendix write_appendix(std::string packed);
  void count_in(Appendix appendix);

  /// Drops every record and memo.
  void clear();

  void flush();

  /// What this object keeps on the heap, for the most part: what grows with the table's fields and records.
  std::size_t memory_held() const { return layout_.memory_held() + deletions_.memory_held(); }

  /// Hands over the open files. The object is then good only for being destroyed.
  HeldTable release_files();

 private:
  std::string read_head();
  void unpack(Record& record);
  std::string_view field_bytes(const Record& record, std::size_t field) const;
  void set_count(std::uint32_t count);

  OpenMode mode_;
  std::unique_ptr<File> file_;
  DbfLayout layout_;
  TableKey key_;
  DeletionMarks deletions_;
  std::optional<MemoFile> memos_;
  std::uint32_t count_ = 0;
  std::uint32_t last_update_ = 0;
};

}  // namespace voltarix
