/*
 * Keeps the table engine's files in a map in memory, so that tests can count reads and locks, make
 * writes fail and limit growth. The constructor installs the object as the storage, and open()
 * hands out files that work on the entry's Content. All handles on one name share its bytes, user
 * count and locks, which is how two work areas come into conflict. A file refers to its storage
 * and Content without owning them, so both must outlive it.
 */
#include "tests/support/memory_storage.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "runtime/text.h"
#include "tables/commands.h"
#include "tables/table_error.h"

namespace voltarix::test {
namespace {

constexpr int kFileNotFound = 2;
constexpr int kAccessDenied = 5;
constexpr int kSharingViolation = 32;
constexpr int kDiskFull = 112;
constexpr int kAlreadyExists = 183;

struct HeldLock {
  const File* owner;
  ByteRange range;
  LockMode mode;
};

// Ranges are half open: bytes 0 to 9 do not overlap a range that starts at offset 10.
bool overlap(ByteRange a, ByteRange b) {
  return a.offset < b.offset + b.length && b.offset < a.offset + a.length;
}

// XORs each byte with the low eight bits of one draw from a generator seeded by seed and nonce.
// The same nonce repeats the same draws, so a second pass restores the bytes and decrypt can call
// encrypt.
class Scramble final : public Cipher {
 public:
  explicit Scramble(std::uint64_t seed) : seed_(seed) {}

  void encrypt(std::uint64_t nonce, std::span<char> bytes) override {
    std::mt19937_64 stream(seed_ ^ nonce);
    for (char& byte : bytes) byte = static_cast<char>(byte ^ static_cast<char>(stream()));
  }
  void decrypt(std::uint64_t nonce, std::span<char> bytes) override { encrypt(nonce, bytes); }

 private:
  std::uint64_t seed_;
};

}  // namespace

struct MemoryStorage::Content {
  std::string bytes;
  int users = 0;
  bool exclusive = false;
  std::vector<HeldLock> locks;
};

class MemoryStorage::MemoryFile final : public File {
 public:
  MemoryFile(const std::string& path, MemoryStorage& storage, Content& content, OpenMode mode)
      : File(path), storage_(storage), content_(content), read_only_(mode.read_only) {
    ++content_.users;
    content_.exclusive = !mode.shared;
  }

  ~MemoryFile() override {
    --content_.users;
    std::erase_if(content_.locks, [this](const HeldLock& lock) { return lock.owner == this; });
  }

  std::size_t read(std::uint64_t offset, std::span<char> bytes) override {
    ++storage_.reads;
    if (offset >= size()) return 0;
    return content_.bytes.copy(bytes.data(), bytes.size(), static_cast<std::size_t>(offset));
  }

  void write(std::uint64_t offset, std::string_view bytes) override {
    permit_change();
    const auto begin = static_cast<std::size_t>(offset);
    const std::size_t wanted = begin + bytes.size();
    // With a 10-byte file and 4 bytes free, writing 8 bytes at offset 8 wants 16 but ends at 14:
    // six bytes are stored, free_space drops to 0, and then the error is thrown.
    const std::size_t end =
        storage_.free_space ? std::min(wanted, content_.bytes.size() + *storage_.free_space) : wanted;
    if (end > content_.bytes.size()) resize(end);
    if (end > begin) bytes.copy(content_.bytes.data() + begin, end - begin);
    if (end < wanted) throw TableError(Fault::kDiskFull, path(), kDiskFull);
  }

  std::uint64_t size() override { return content_.bytes.size(); }

  void truncate(std::uint64_t size) override {
    permit_change();
    resize(static_cast<std::size_t>(size));
  }

  void flush() override {}

  bool is_own_entry() override { return true; }  // Memory holds no links.

  bool erase_when_closed() noexcept override { return false; }  // It is erased by its name.

  bool try_lock(ByteRange range, LockMode mode) override {
    ++storage_.locks;
    const bool free = std::ranges::none_of(content_.locks, [&](const HeldLock& held) {
      return overlap(held.range, range) &&
             (mode == LockMode::kExclusive || held.mode == LockMode::kExclusive);
    });
    if (free) content_.locks.push_back({this, range, mode});
    return free;
  }

  // Does not block: a lock that is not free at once becomes an error, so a test fails instead of
  // hanging.
  void wait_for_lock(ByteRange range, LockMode mode) override {
    if (!try_lock(range, mode)) throw std::logic_error("waiting for ever for a lock on " + path());
  }

  void unlock(ByteRange range) noexcept override {
    std::erase_if(content_.locks, [&](const HeldLock& lock) {
      return lock.owner == this && lock.range.offset == range.offset;
    });
  }

 private:
  void move_to(const std::string& target) override {
    // Inserting the node under a taken name would fail and destroy the Content that this file
    // still uses. Otherwise the move leaves Content at the same address.
    if (storage_.exists(target)) throw TableError(Fault::kWrite, path(), kAlreadyExists);
    auto entry = storage_.files_.extract(path());
    entry.key() = target;
    storage_.files_.insert(std::move(entry));
  }

  // Comes before any byte changes, so a hook that throws leaves the file as it was.
  void permit_change() {
    if (read_only_) throw TableError(Fault::kWrite, path(), kAccessDenied);
    if (storage_.before_write) storage_.before_write(path());
  }

  void resize(std::size_t size) {
    // When the file grows, the unsigned difference wraps round and the addition subtracts: going
    // from 10 to 14 bytes takes 4 from free_space, and going back returns them.
    if (storage_.free_space) *storage_.free_space += content_.bytes.size() - size;
    content_.bytes.resize(size);
  }

  MemoryStorage& storage_;
  Content& content_;
  bool read_only_;
};

MemoryStorage::MemoryStorage() { install_storage(this); }

MemoryStorage::~MemoryStorage() {
  // Closing a table may write, so the test's hook and limit go first. The storage stays installed
  // until the tables are closed.
  before_write = nullptr;
  free_space.reset();
  DBCLOSEALL();
  install_storage(nullptr);
}

std::string& MemoryStorage::bytes(const std::string& name) {
  std::unique_ptr<Content>& content = files_[name];
  if (content == nullptr) content = std::make_unique<Content>();
  return content->bytes;
}

std::string MemoryStorage::full_path(const std::string& name) { return UPPER(name); }

std::unique_ptr<File> MemoryStorage::open(const std::string& path, OpenMode mode) {
  const Fault fault = mode.creation == Creation::kNever ? Fault::kOpen : Fault::kCreate;
  if (fault == Fault::kOpen && !exists(path)) throw TableError(fault, path, kFileNotFound);
  bytes(path);
  Content& content = *files_[path];
  if (content.users > 0 && (content.exclusive || !mode.shared))
    throw TableError(fault, path, kSharingViolation);
  // Clearing after the sharing check keeps a refused open from emptying a file in use.
  if (mode.creation == Creation::kAlways) content.bytes.clear();
  return std::make_unique<MemoryFile>(path, *this, content, mode);
}

bool MemoryStorage::erase(const std::string& path) noexcept {
  const auto file = files_.find(path);
  if (file == files_.end()) return true;
  if (file->second->users > 0) return false;
  files_.erase(file);
  return true;
}

std::unique_ptr<Cipher> MemoryStorage::derive_cipher(std::string_view password, std::string_view salt) {
  return std::make_unique<Scramble>(std::hash<std::string>()(std::string(password).append(salt)));
}

}  // namespace voltarix::test
