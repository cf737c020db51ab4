#include "tables/storage.h"

#include <stdexcept>

#include "tables/table_error.h"

namespace voltarix {
namespace {

Storage* installed = nullptr;

}  // namespace

void install_storage(Storage* storage) { installed = storage; }

Storage& storage() {
  if (installed == nullptr) throw std::logic_error("the table engine has no storage installed");
  return *installed;
}

std::string read_exactly(File& file, std::uint64_t offset, std::size_t count) {
  std::string bytes(count, '\0');
  if (file.read(offset, bytes) != count) throw TableError(Fault::kCorrupt, file.path());
  return bytes;
}

void try_to_truncate(File& file, std::uint64_t size) {
  try {
    file.truncate(size);
  } catch (const TableError&) {
    return;  // Nothing points to the bytes that stay behind.
  }
}

RangeLock RangeLock::wait_for(File& file, ByteRange range, LockMode mode) {
  file.wait_for_lock(range, mode);
  return {file, range};
}

RangeLock RangeLock::attempt(File& file, ByteRange range) {
  return file.try_lock(range, LockMode::kExclusive) ? RangeLock(file, range) : RangeLock();
}

}  // namespace voltarix
