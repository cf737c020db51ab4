#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// All that the engine asks of the machine. Every failure is thrown as a TableError.

namespace voltarix {

struct ByteRange {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

enum class LockMode { kShared, kExclusive };

/// An open file. Its locks are its own: they also bind another File of the same process, and end with it.
class File {
 public:
  explicit File(std::string path) : path_(std::move(path)) {}
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  virtual ~File() = default;

  const std::string& path() const { return path_; }

  /// Returns the count read, which falls short only at the end of the file.
  virtual std::size_t read(std::uint64_t offset, std::span<char> bytes) = 0;
  virtual void write(std::uint64_t offset, std::string_view bytes) = 0;
  virtual std::uint64_t size() = 0;
  virtual void truncate(std::uint64_t size) = 0;

  /// Waits until what was written is on disk.
  virtual void flush() = 0;

  virtual bool try_lock(ByteRange range, LockMode mode) = 0;
  virtual void wait_for_lock(ByteRange range, LockMode mode) = 0;
  virtual void unlock(ByteRange range) noexcept = 0;

  /// Has the file erased once it is closed, through this very file and so whatever its name holds by then.
  /// False when it cannot, as without the right to delete; it must then be erased by its name.
  virtual bool erase_when_closed() noexcept = 0;

  /// Whether this is the file that its path names in its folder, and not what a link there leads to. False
  /// also when the system cannot tell.
  virtual bool is_own_entry() = 0;

  /// Gives a file that is open for exclusive writing a path that is not taken, without letting go of it.
  void rename(std::string path) {
    move_to(path);
    path_ = std::move(path);
  }

 private:
  virtual void move_to(const std::string& path) = 0;

  std::string path_;
};

/// A cipher that keeps the length. The nonce tells apart the places where one key is used.
class Cipher {
 public:
  virtual ~Cipher() = default;
  virtual void encrypt(std::uint64_t nonce, std::span<char> bytes) = 0;
  virtual void decrypt(std::uint64_t nonce, std::span<char> bytes) = 0;
};

enum class Creation { kNever, kIfMissing, kAlways };

struct OpenMode {
  bool shared = false;
  bool read_only = false;
  Creation creation = Creation::kNever;
  /// Opens only a file that lies in the folder under its name: a link of any kind there fails as kOpen, with
  /// the code that tells a name that is not the folder's own entry.
  bool own_entry = false;
};

class Storage {
 public:
  virtual ~Storage() = default;

  /// The one spelling, but for case, of the file that `name` means now. The other calls take only such paths.
  virtual std::string full_path(const std::string& name) = 0;
  /// `path` with the file name that its folder gives the file, which may differ in case; `path` itself when
  /// there is none. A file that takes the place of another gets that name, so that a reader that tells case
  /// apart still finds it.
  virtual std::string listed_path(const std::string& path) { return path; }
  virtual std::unique_ptr<File> open(const std::string& path, OpenMode mode) = 0;

  /// Leaves the file where it cannot be erased, and is then false. A missing file counts as erased.
  virtual bool erase(const std::string& path) noexcept = 0;

  virtual std::unique_ptr<Cipher> derive_cipher(std::string_view password, std::string_view salt) = 0;
};

/// Makes the engine work on `storage`, which must outlive every open table. Null takes it away.
void install_storage(Storage* storage);
Storage& storage();

/// Reads exactly `count` bytes: a file that ends sooner is corrupt.
std::string read_exactly(File& file, std::uint64_t offset, std::size_t count);

/// Takes back what a failed write may have added. The failure that led here is the one to report, not this
/// one.
void try_to_truncate(File& file, std::uint64_t size);

/// An index or memo file is guarded by this range, for the length of one operation, and must end before it.
inline constexpr ByteRange kFileGuard{0x7FFFFFFE, 1};

/// A held lock, or none.
class RangeLock {
 public:
  RangeLock() = default;
  RangeLock(RangeLock&& other) noexcept : file_(std::exchange(other.file_, nullptr)), range_(other.range_) {}
  RangeLock& operator=(RangeLock other) noexcept {
    std::swap(file_, other.file_);
    std::swap(range_, other.range_);
    return *this;
  }
  ~RangeLock() {
    if (file_ != nullptr) file_->unlock(range_);
  }

  static RangeLock wait_for(File& file, ByteRange range, LockMode mode);

  /// An exclusive lock, or none when someone else is in the way.
  static RangeLock attempt(File& file, ByteRange range);

  explicit operator bool() const { return file_ != nullptr; }

 private:
  RangeLock(File& file, ByteRange range) : file_(&file), range_(range) {}

  File* file_ = nullptr;
  ByteRange range_;
};

}  // namespace voltarix
