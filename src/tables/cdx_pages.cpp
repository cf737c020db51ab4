#include "tables/cdx_pages.h"

#include <algorithm>
#include <iterator>

#include "tables/bytes.h"
#include "tables/table_error.h"

namespace voltarix {
namespace {

constexpr Slot kFreeList{4, 4};
constexpr Slot kCounter{8, 4};
constexpr Slot kUnfinished{16, 1};
constexpr Slot kStamp{kCounter.offset, kUnfinished.end() - kCounter.offset};
constexpr char kMark = 'W';

// A released page is signed, so that a wrong free list can never hand out a page that is in use.
constexpr Slot kNextFree{0, 4};
constexpr Slot kFreeSignature{4, 4};
constexpr std::uint32_t kSignedFree = 0x45455246;

// A call to the system costs far more than the bytes it moves.
constexpr std::uint32_t kBlockSize = 32 * kPageSize;
constexpr std::size_t kLongestWrite = std::size_t{1} << 20;

constexpr std::size_t kMaxBlocks = 2048;
constexpr std::size_t kMaxNodeBytes = std::size_t{64} << 20;

std::size_t memory_of(const Node& node) {
  return sizeof(Node) + node.size() * (node.shape.length + sizeof(std::uint32_t));
}

}  // namespace

void CdxPages::report_corruption() const { throw TableError(Fault::kCorrupt, path()); }

/// The start of the header, with all but the stamp left zero.
std::string CdxPages::read_stamp() {
  std::string head(kStamp.end(), '\0');
  file_->read(kStamp.offset, std::span(head).subspan(kStamp.offset));
  return head;
}

bool CdxPages::is_current() { return stamp_ && (!shared_ || kStamp.in(read_stamp()) == *stamp_); }

bool CdxPages::lock(LockMode mode) {
  RangeLock guard = shared_ ? RangeLock::wait_for(*file_, kFileGuard, mode) : RangeLock();
  const bool stale = !is_current();
  if (stale) {
    forget();
    const std::string head = read_stamp();
    const std::uint64_t size = file_->size();
    if (head[kUnfinished.offset] == kMark || size > kFileGuard.offset) report_corruption();
    stored_end_ = end_ = static_cast<std::uint32_t>((size + kPageSize - 1) / kPageSize * kPageSize);
    stamp_ = kStamp.in(head);
  }
  guard_ = std::move(guard);
  locked_ = true;
  return stale;
}

void CdxPages::unlock() noexcept {
  if (!changes_.empty() || end_ != stored_end_) forget();
  guard_ = {};
  locked_ = false;
}

void CdxPages::forget() noexcept {
  stamp_.reset();
  ++generation_;
  blocks_.clear();
  nodes_.clear();
  node_bytes_ = 0;
  changes_.clear();
}

std::size_t CdxPages::memory_held() const {
  std::size_t bytes = node_bytes_;
  for (const auto& [number, block] : blocks_) bytes += block.capacity();
  for (const auto& [offset, page] : changes_) bytes += page.capacity();
  return bytes;
}

const std::string& CdxPages::block(std::uint32_t number) {
  if (const auto cached = blocks_.find(number); cached != blocks_.end()) return cached->second;
  if (shared_ && !locked_) throw PageNotCached{};
  std::string bytes(kBlockSize, '\0');
  bytes.resize(file_->read(std::uint64_t{number} * kBlockSize, bytes));
  if (blocks_.size() == kMaxBlocks) blocks_.clear();
  return blocks_[number] = std::move(bytes);
}

std::string_view CdxPages::page(std::uint32_t offset) {
  if (const auto changed = changes_.find(offset); changed != changes_.end()) return changed->second;
  if (offset % kPageSize != 0 || offset >= stored_end_) report_corruption();
  const std::string_view bytes = block(offset / kBlockSize);
  if (offset % kBlockSize + kPageSize > bytes.size()) report_corruption();
  return bytes.substr(offset % kBlockSize, kPageSize);
}

NodePtr CdxPages::node(std::uint32_t offset, KeyShape shape) {
  if (const auto cached = nodes_.find(offset); cached != nodes_.end()) {
    if (cached->second->shape != shape) report_corruption();
    return cached->second;
  }
  std::optional<Node> decoded = decode_node(page(offset), shape);
  if (!decoded) report_corruption();
  NodePtr node = std::make_shared<const Node>(std::move(*decoded));
  cache(offset, node);
  return node;
}

void CdxPages::cache(std::uint32_t offset, NodePtr node) {
  if (node_bytes_ > kMaxNodeBytes) {
    nodes_.clear();
    node_bytes_ = 0;
  }
  node_bytes_ += memory_of(*node);
  nodes_[offset] = std::move(node);
}

void CdxPages::put_page(std::uint32_t offset, std::string bytes) {
  if (const auto cached = nodes_.find(offset); cached != nodes_.end()) {
    node_bytes_ -= memory_of(*cached->second);
    nodes_.erase(cached);
  }
  changes_[offset] = std::move(bytes);
  ++generation_;
}

void CdxPages::put_node(std::uint32_t offset, Node node) {
  // Only a page packed more tightly than we would can fail to fit again.
  if (!fits_page(node)) report_corruption();
  put_page(offset, encode_node(node));
  cache(offset, std::make_shared<const Node>(std::move(node)));
}

std::string& CdxPages::changed_header() {
  if (!changes_.contains(0)) put_page(0, std::string(page(0)));
  return changes_[0];
}

std::uint32_t CdxPages::allocate() {
  const std::uint32_t offset = kFreeList.get(page(0));
  if (offset == 0 || offset == kNoPage || kFreeSignature.get(page(offset)) != kSignedFree) {
    return allocate_at_end();
  }
  const std::uint32_t next = kNextFree.get(page(offset));
  kFreeList.put(changed_header(), next);
  put_page(offset, std::string(kPageSize, '\0'));
  return offset;
}

std::uint32_t CdxPages::allocate_at_end() {
  if (end_ + kPageSize > kFileGuard.offset) throw TableError(Fault::kDiskFull, path());
  return std::exchange(end_, end_ + kPageSize);
}

void CdxPages::release(std::uint32_t offset) {
  std::string bytes(kPageSize, '\0');
  kNextFree.put(bytes, kFreeList.get(page(0)));
  kFreeSignature.put(bytes, kSignedFree);
  put_page(offset, std::move(bytes));
  kFreeList.put(changed_header(), offset);
}

void CdxPages::start_over() {
  changes_.clear();
  nodes_.clear();
  node_bytes_ = 0;
  end_ = 0;
}

void CdxPages::write_runs(Changes::const_iterator first, Changes::const_iterator last) {
  std::string run;
  while (first != last) {
    const std::uint32_t start = first->first;
    run.clear();
    while (first != last && first->first == start + run.size() && run.size() < kLongestWrite) {
      run += (first++)->second;
    }
    file_->write(start, run);
  }
}

void CdxPages::write_new_pages() {
  if (changes_.empty()) return;
  changed_header()[kUnfinished.offset] = kMark;  // In a new file the header is among these pages.
  try {
    write_runs(changes_.lower_bound(stored_end_), changes_.end());
  } catch (const TableError&) {
    try_to_truncate(*file_, stored_end_);
    throw;
  }
}

void CdxPages::mark_unfinished() {
  if (!changes_.empty()) file_->write(kUnfinished.offset, {&kMark, 1});
}

void CdxPages::finish() {
  if (changes_.empty()) return;
  std::string& header = changed_header();
  kCounter.put(header, kCounter.get(header) + 1);
  kUnfinished.put(header, 0);
  write_runs(std::next(changes_.begin()), changes_.lower_bound(std::max(stored_end_, kPageSize)));
  if (end_ < stored_end_) file_->truncate(end_);
  file_->write(0, header);

  stamp_ = kStamp.in(header);
  update_blocks();
  stored_end_ = end_;
  changes_.clear();
}

void CdxPages::update_blocks() {
  for (const auto& [offset, bytes] : changes_) {
    const auto cached = blocks_.find(offset / kBlockSize);
    if (cached == blocks_.end()) continue;
    if (offset % kBlockSize > cached->second.size()) {
      blocks_.erase(cached);
    } else {
      cached->second.replace(offset % kBlockSize, kPageSize, bytes);
    }
  }
}

}  // namespace voltarix
