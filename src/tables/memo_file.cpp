#include "tables/memo_file.h"

#include <algorithm>

#include "tables/bytes.h"
#include "tables/table_error.h"

namespace voltarix {
namespace {

constexpr std::size_t kHeaderSize = 512;
constexpr Slot kNextFree{0, 4, Slot::kBigEndian};
constexpr Slot kBlockSize{6, 2, Slot::kBigEndian};
constexpr std::uint32_t kNewBlockSize = 64;

constexpr Slot kMemoType{0, 4, Slot::kBigEndian};
constexpr Slot kMemoSize{4, 4, Slot::kBigEndian};
constexpr std::size_t kTextOffset = kMemoSize.end();
constexpr std::uint32_t kPlainText = 1;
constexpr std::uint32_t kEncryptedText = 0x101;
// Kinds that other programs write, which this engine does not read.
constexpr std::uint32_t kPicture = 0;
constexpr std::uint32_t kObject = 2;

// Most memos are short enough to come with their header in one read.
constexpr std::size_t kFirstRead = 1024;

}  // namespace

MemoFile::MemoFile(const std::string& path, OpenMode mode, TableKey& key)
    : file_(storage().open(path, mode)), shared_(mode.shared), key_(key), block_size_(kNewBlockSize) {
  if (mode.creation == Creation::kAlways) clear();
  block_size_ = kBlockSize.get(read_exactly(*file_, 0, kBlockSize.end()));
  require(block_size_ > 0);
}

void MemoFile::require(bool sound) const {
  if (!sound) throw TableError(Fault::kCorrupt, path());
}

std::string MemoFile::read(std::uint32_t block) {
  const std::uint64_t offset = std::uint64_t{block} * block_size_;
  require(offset >= kHeaderSize && offset < kFileGuard.offset - kFirstRead);
  std::string text(kFirstRead, '\0');
  text.resize(file_->read(offset, text));
  require(text.size() >= kTextOffset);
  const std::uint32_t type = kMemoType.get(text);
  const std::uint32_t size = kMemoSize.get(text);
  // A block of zeros reads as a picture without bytes, which no program stores: a memo that never reached
  // the disk.
  const bool is_other_kind = (type == kPicture || type == kObject) && size > 0;
  require(type == kPlainText || type == kEncryptedText || is_other_kind);
  const bool is_in_first_read = size <= text.size() - kTextOffset;
  require(is_in_first_read || offset + kTextOffset + size <= file_->size());
  if (is_other_kind) throw TableError(Fault::kUnsupported, path());
  text = is_in_first_read ? text.substr(kTextOffset, size) : read_exactly(*file_, offset + kTextOffset, size);
  if (type == kEncryptedText) key_.decrypt(TableKey::Place::kMemo, block, text);
  return text;
}

std::uint32_t MemoFile::add(std::string_view text) {
  const RangeLock guard =
      shared_ ? RangeLock::wait_for(*file_, kFileGuard, LockMode::kExclusive) : RangeLock();

  // The file's size is trusted over its header, which lags behind after a crash. A header that is ahead tells
  // of a file cut short, where new texts would take the place of lost ones.
  std::string next_free = read_exactly(*file_, kNextFree.offset, kNextFree.size);
  const std::uint64_t old_size = file_->size();
  const std::uint64_t block = blocks_for(std::max<std::uint64_t>(old_size, kHeaderSize));
  require(kNextFree.get(next_free) <= block);
  const std::uint64_t blocks = blocks_for(kTextOffset + text.size());
  if ((block + blocks) * block_size_ >= kFileGuard.offset - kFirstRead)
    throw TableError(Fault::kDiskFull, path());

  const auto number = static_cast<std::uint32_t>(block);
  const bool encrypted = !key_.password().empty();
  std::string bytes(static_cast<std::size_t>(blocks * block_size_), '\0');
  kMemoType.put(bytes, encrypted ? kEncryptedText : kPlainText);
  kMemoSize.put(bytes, text.size());
  bytes.replace(kTextOffset, text.size(), text);
  if (encrypted)
    key_.encrypt(TableKey::Place::kMemo, number, std::span(bytes).subspan(kTextOffset, text.size()));
  try {
    file_->write(block * block_size_, bytes);
  } catch (const TableError&) {
    try_to_truncate(*file_, old_size);
    throw;
  }
  kNextFree.put(next_free, block + blocks);
  file_->write(kNextFree.offset, next_free);
  return number;
}

void MemoFile::clear() {
  std::string header(kHeaderSize, '\0');
  kNextFree.put(header, blocks_for(kHeaderSize));
  kBlockSize.put(header, block_size_);
  file_->write(0, header);
  file_->truncate(kHeaderSize);
}

}  // namespace voltarix
