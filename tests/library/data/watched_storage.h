/*
 * Wraps the storage of the table engine so that a test can follow, refuse or interrupt changes to
 * files. While an object lives it is the installed storage, and the files it opens are wrapped as
 * well, so changes to the storage and to single files reach the same watcher before the real call.
 * The watcher stops a change by throwing or by ending the process. Reads, locks and path queries
 * go straight through.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "tables/storage.h"
#include "tables/table_error.h"

namespace voltarix::test {

/// Stands between the table engine and the real files while it lives, and tells of each change before it is
/// made. Tables opened meanwhile must be closed before it ends.
class WatchedStorage final : public Storage {
 public:
  /// `action` is "create", "write", "truncate", "flush", "rename" or "erase". A TableError fails the step.
  /// A write takes two steps, so that it can be cut short.
  using Watcher = std::function<void(const std::string& action, const std::string& path)>;

  explicit WatchedStorage(Watcher watcher) : watcher_(std::move(watcher)) { install_storage(this); }
  ~WatchedStorage() override { install_storage(&real_); }
  WatchedStorage(const WatchedStorage&) = delete;
  WatchedStorage& operator=(const WatchedStorage&) = delete;

  std::string full_path(const std::string& name) override { return real_.full_path(name); }
  std::string listed_path(const std::string& path) override { return real_.listed_path(path); }

  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    // Told for each mode that may create a file, even when the file already exists.
    if (mode.creation != Creation::kNever) watcher_("create", path);
    return std::make_unique<WatchedFile>(real_.open(path, mode), watcher_);
  }

  // The function is noexcept, so a TableError becomes the false of a failed erase; an exception of
  // another type would end the program.
  bool erase(const std::string& path) noexcept override {
    try {
      watcher_("erase", path);
    } catch (const TableError&) {
      return false;
    }
    return real_.erase(path);
  }

  std::unique_ptr<Cipher> derive_cipher(std::string_view password, std::string_view salt) override {
    return real_.derive_cipher(password, salt);
  }

 private:
  class WatchedFile final : public File {
   public:
    WatchedFile(std::unique_ptr<File> real, const Watcher& watcher)
        : File(real->path()), real_(std::move(real)), watcher_(watcher) {}

    void write(std::uint64_t offset, std::string_view bytes) override {
      const std::size_t half = bytes.size() / 2;
      // Five bytes go out as two and then three, the second part at offset + 2. A throw before the
      // second part leaves the first on disk. A single byte makes one step, and an empty write
      // makes none.
      for (const std::string_view part : {bytes.substr(0, half), bytes.substr(half)}) {
        if (part.empty()) continue;
        watcher_("write", path());
        real_->write(offset, part);
        offset += part.size();
      }
    }

    void truncate(std::uint64_t size) override {
      watcher_("truncate", path());
      real_->truncate(size);
    }

    void flush() override {
      watcher_("flush", path());
      real_->flush();
    }

    std::size_t read(std::uint64_t offset, std::span<char> bytes) override {
      return real_->read(offset, bytes);
    }
    std::uint64_t size() override { return real_->size(); }
    bool try_lock(ByteRange range, LockMode mode) override { return real_->try_lock(range, mode); }
    void wait_for_lock(ByteRange range, LockMode mode) override { real_->wait_for_lock(range, mode); }
    void unlock(ByteRange range) noexcept override { real_->unlock(range); }
    bool is_own_entry() override { return real_->is_own_entry(); }

    // The watcher hears of the erase when it is asked for, not when the file is closed.
    bool erase_when_closed() noexcept override {
      try {
        watcher_("erase", path());
      } catch (const TableError&) {
        return false;
      }
      return real_->erase_when_closed();
    }

   private:
    void move_to(const std::string& target) override {
      // The path told is the one before the renaming; the target is not passed on.
      watcher_("rename", path());
      real_->rename(target);
    }

    std::unique_ptr<File> real_;
    // A reference to the member of the storage, which is why an open file must not outlive it.
    const Watcher& watcher_;
  };

  // Set before the constructor's body installs this object, so it refers to the storage in use
  // until then. Read any later, it would be this object, and each call would call itself without
  // end.
  Storage& real_ = storage();
  Watcher watcher_;
};

}  // namespace voltarix::test
