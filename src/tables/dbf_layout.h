#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "tables/bytes.h"
#include "tables/field.h"
#include "tables/storage.h"

namespace voltarix {

/// The parts of a DBF header that change while a table is in use.
namespace dbf {

inline constexpr Slot kLastUpdate{1, 3};
inline constexpr Slot kRecordCount{4, 4};

// These three are ours, in bytes that the format reserves.
inline constexpr Slot kDeletionCounter{16, 4};
inline constexpr Slot kSalt{20, 8};
inline constexpr Slot kPasswordCheck{30, 2};

inline constexpr std::size_t kHeadSize = 32;
inline constexpr char kEndOfFile = 0x1A;

// Locks lie far beyond the data, so that they never block a read.
inline constexpr std::uint64_t kLockBase = 1'000'000'000;
inline constexpr ByteRange kHeaderLock{kLockBase, 1};
inline constexpr ByteRange kFileLock{kLockBase + 1, kLockBase};
constexpr ByteRange record_lock(std::uint32_t record) { return {kLockBase + record, 1}; }

/// The number that kLastUpdate holds for a day.
std::uint32_t update_stamp(Date day);

}  // namespace dbf

/// Where the records of a table lie, and the fields in a record.
class DbfLayout {
 public:
  /// Of a new table: names go to upper case and the types of a fixed length get it.
  static DbfLayout design(std::vector<Field> fields);

  /// Without `keep_header` the layout is good for reading and writing records, but not for empty_file(): a
  /// header may be 64 KB, and every work area of the table would hold a copy.
  static DbfLayout read(File& file, bool keep_header = false);

  /// The whole file of an empty table, without a password. It keeps what another program has noted in the
  /// header, such as the code page. Only for a layout that was designed, or read with its header.
  std::string empty_file() const;

  const std::vector<Field>& fields() const { return fields_; }
  bool has_memo() const;
  std::size_t record_length() const { return record_length_; }
  std::size_t field_offset(std::size_t index) const { return offsets_[index]; }
  std::uint64_t record_offset(std::uint64_t record) const {
    return header_length_ + (record - 1) * record_length_;
  }

  /// The bytes of a record whose fields are all empty.
  std::string blank_record() const;

  /// What this object keeps on the heap.
  std::size_t memory_held() const;

 private:
  DbfLayout(std::vector<Field> fields, std::string header);

  std::vector<Field> fields_;
  std::vector<std::size_t> offsets_;
  std::string header_;
  std::size_t header_length_;
  std::size_t record_length_ = 1;
};

}  // namespace voltarix
