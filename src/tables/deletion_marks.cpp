/*
 * Keeps the deletion marks of a table in memory and finds out through a counter in the header when
 * another process has changed them. refresh() drops the marks when the counter has moved,
 * is_deleted() loads them again in blocks as they are needed, and announce_change() raises the
 * counter before a mark is written.
 */
#include "tables/deletion_marks.h"

#include <algorithm>
#include <string>

#include "tables/record.h"

namespace voltarix {
namespace {

constexpr std::size_t kBytesPerRead = 0x10000;

}  // namespace

std::uint32_t DeletionMarks::read_counter() {
  return dbf::kDeletionCounter.get(read_exactly(file_, 0, dbf::kHeadSize));
}

void DeletionMarks::refresh(std::string_view head) {
  if (dbf::kDeletionCounter.get(head) == counter_) return;
  forget();
  // Under the lock, every change that the counter tells of has reached its record.
  const RangeLock lock = RangeLock::wait_for(file_, dbf::kHeaderLock, LockMode::kShared);
  counter_ = read_counter();
}

bool DeletionMarks::is_deleted(std::uint32_t record, std::uint32_t count) {
  if (marks_.size() != count) marks_.resize(count, Mark::kUnknown);
  if (marks_[record - 1] == Mark::kUnknown) load_around(record);
  return marks_[record - 1] == Mark::kDeleted;
}

void DeletionMarks::load_around(std::uint32_t record) {
  const std::size_t length = layout_.record_length();
  // Records of 100 bytes come 655 at a time: record 1000 loads the records 656 to 1310. A record
  // is at most 65535 bytes long, so at least one fits.
  const std::size_t per_read = kBytesPerRead / length;
  const std::size_t begin = (record - 1) / per_read * per_read;
  const std::size_t end = std::min(begin + per_read, marks_.size());
  const std::string bytes = read_exactly(file_, layout_.record_offset(begin + 1), (end - begin) * length);
  for (std::size_t i = begin; i < end; ++i) {
    const Mark mark = Record::means_deleted(bytes[(i - begin) * length]) ? Mark::kDeleted : Mark::kLive;
    // A known mark stays, as replacing it could change an answer without raising version_.
    if (marks_[i] == Mark::kUnknown) marks_[i] = mark;
  }
}

void DeletionMarks::observe(std::uint32_t record, bool deleted) {
  // An unknown mark has given no answer since the last forget(), so there is nothing to correct.
  if (record > marks_.size() || marks_[record - 1] != (deleted ? Mark::kLive : Mark::kDeleted)) return;
  marks_[record - 1] = deleted ? Mark::kDeleted : Mark::kLive;
  ++version_;
}

RangeLock DeletionMarks::announce_change() {
  RangeLock lock = RangeLock::wait_for(file_, dbf::kHeaderLock, LockMode::kExclusive);
  const std::uint32_t counter = read_counter();
  if (counter != counter_) forget();
  std::string head(dbf::kHeadSize, '\0');
  dbf::kDeletionCounter.put(head, counter + 1);
  file_.write(dbf::kDeletionCounter.offset, dbf::kDeletionCounter.in(head));
  counter_ = counter + 1;
  return lock;
}

void DeletionMarks::forget() {
  marks_.clear();
  ++version_;
}

}  // namespace voltarix
