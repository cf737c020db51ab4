#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "tables/cdx_node.h"
#include "tables/storage.h"

namespace voltarix {

using NodePtr = std::shared_ptr<const Node>;

/// Thrown when a shared file would have to be read without its lock. Take the lock and start again.
struct PageNotCached {};

/// The pages of a CDX file: a cache that knows when another process has written, and changes that gather in
/// memory until they are written in three steps.
class CdxPages {
 public:
  CdxPages(std::unique_ptr<File> file, bool shared) : file_(std::move(file)), shared_(shared) {}

  const std::string& path() const { return file_->path(); }
  [[noreturn]] void report_corruption() const;

  /// Whether the cache still shows the file. Needs no lock.
  bool is_current();

  /// Goes up whenever the pages may have changed.
  std::uint64_t generation() const { return generation_; }

  /// Waits for the file's guard. Returns true when the cache turned out stale and was dropped.
  bool lock(LockMode mode);

  /// Changes that were not finished are dropped.
  void unlock() noexcept;
  bool is_locked() const { return locked_; }

  /// Drops the cache and any changes.
  void forget() noexcept;

  /// True of a file that has just been created.
  bool empty() const { return end_ == 0; }

  /// Valid until the next call.
  std::string_view page(std::uint32_t offset);
  NodePtr node(std::uint32_t offset, KeyShape shape);

  // Changing, under the exclusive lock

  void put_page(std::uint32_t offset, std::string bytes);
  void put_node(std::uint32_t offset, Node node);

  /// A page that was released, or else a new one.
  std::uint32_t allocate();
  std::uint32_t allocate_at_end();
  void release(std::uint32_t offset);

  /// Lays the pages out anew from the start of the file.
  void start_over();

  /// Step 1 writes the pages that lengthen the file. It is the one that a full disk can fail, and as nothing
  /// points to these pages yet, it does no harm.
  void write_new_pages();

  /// Step 2 marks the file. Whoever finds the mark while holding the lock knows that a writer died.
  void mark_unfinished();

  /// Step 3 writes the pages that change in place, and last the header, which takes the mark away.
  void finish();

  void flush() { file_->flush(); }

  /// The cache and the changes.
  std::size_t memory_held() const;

 private:
  using Changes = std::map<std::uint32_t, std::string>;

  std::string read_stamp();
  const std::string& block(std::uint32_t number);
  void cache(std::uint32_t offset, NodePtr node);
  std::string& changed_header();
  void write_runs(Changes::const_iterator first, Changes::const_iterator last);
  void update_blocks();

  std::unique_ptr<File> file_;
  bool shared_;
  bool locked_ = false;
  RangeLock guard_;

  std::optional<std::string> stamp_;  ///< The header's counter and mark when the cache was last right.
  std::uint64_t generation_ = 0;
  std::uint32_t stored_end_ = 0;
  std::uint32_t end_ = 0;  ///< With the changes.

  std::unordered_map<std::uint32_t, std::string> blocks_;
  std::unordered_map<std::uint32_t, NodePtr> nodes_;
  std::size_t node_bytes_ = 0;
  Changes changes_;
};

}  // namespace voltarix
