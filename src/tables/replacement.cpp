#include "tables/replacement.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/settings.h"
#include "tables/table_error.h"
#include "tables/table_file.h"

namespace voltarix {
namespace {

constexpr int kFileNotFound = 2;
constexpr int kNotSameDevice = 17;
constexpr std::uint64_t kBytesPerCopy = 0x100000;

/// In place of the version byte while a table is written over. No reader takes such a file for a table.
constexpr std::string_view kUnusableMark = "\x7f";

/// Where the files of a table belong, and where the old ones are kept. The latter are no temporary files by
/// name, or the next start-up would erase them.
struct Places {
  explicit Places(const std::string& path)
      : table(path),
        memo(memo_path_of(path)),
        waiting_table(storage().full_path(path + kWaitingTableSuffix)),
        kept_table(storage().full_path(path + kKeptTableSuffix)),
        kept_memo(storage().full_path(kept_table + settings().memo_extension)),
        listed_table(storage().listed_path(table)),
        listed_memo(storage().listed_path(memo)) {}

  std::string table;
  std::string memo;
  std::string waiting_table;
  std::string kept_table;
  std::string kept_memo;
  /// The names of the table and memo files as their folder gives them, which the new ones take.
  std::string listed_table;
  std::string listed_memo;
};

std::unique_ptr<File> open_if_present(const std::string& path, OpenMode mode = {}) {
  try {
    return storage().open(path, mode);
  } catch (const TableError& failure) {
    if (failure.error().osCode != kFileNotFound) throw;
    return nullptr;
  }
}

/// What a replacement keeps under names of its own is taken only from a file that lies there. Anyone who can
/// write in the folder can put a link under such a name; the open then fails, and nothing is touched.
std::unique_ptr<File> open_kept(const std::string& path) {
  return open_if_present(path, {.own_entry = true});
}

/// False when the file stays. Erased through the file itself, it needs no look at its name, which a deep
/// folder can make impossible.
bool discard(std::unique_ptr<File>& file) {
  if (!file) return true;
  const std::string path = file->path();
  const bool erased = file->erase_when_closed();
  file.reset();
  return erased || storage().erase(path);
}

/// The paths of the files that stay.
std::vector<std::string> discard(HeldTable& files) {
  std::vector<std::string> left;
  for (std::unique_ptr<File>* file : {&files.table, &files.memo}) {
    const std::string path = *file ? (*file)->path() : std::string();
    if (!discard(*file)) left.push_back(path);
  }
  return left;
}

/// Renaming a file that a link leads to would take it out of its own folder.
bool lies_in_its_folder(HeldTable& files) {
  return files.table->is_own_entry() && (!files.memo || files.memo->is_own_entry());
}

bool is_marked_unusable(File& table) {
  std::string first(kUnusableMark.size(), '\0');
  table.read(0, first);
  return first == kUnusableMark;
}

/// Makes `to` the same as `from` from byte `start` on, and waits until that is on disk.
void copy_bytes(File& from, File& to, std::uint64_t start = 0) {
  const std::uint64_t size = from.size();
  for (std::uint64_t at = start; at < size; at += kBytesPerCopy) {
    to.write(at, read_exactly(from, at, static_cast<std::size_t>(std::min(kBytesPerCopy, size - at))));
  }
  to.truncate(size);
  to.flush();
}

void overwrite(HeldTable& target, HeldTable& source) {
  target.table->write(0, kUnusableMark);
  target.table->flush();
  if (source.memo) copy_bytes(*source.memo, *target.memo);
  copy_bytes(*source.table, *target.table, kUnusableMark.size());
  target.table->write(0, read_exactly(*source.table, 0, kUnusableMark.size()));
  target.table->flush();
}

HeldTable keep_a_copy(HeldTable& target, const Places& places) {
  HeldTable kept;
  try {
    kept.table = storage().open(places.kept_table, {.creation = Creation::kAlways});
    copy_bytes(*target.table, *kept.table);
    if (target.memo) {
      kept.memo = storage().open(places.kept_memo, {.creation = Creation::kAlways});
      copy_bytes(*target.memo, *kept.memo);
    }
  } catch (const TableError&) {
    discard(kept);
    throw;
  }
  return kept;
}

std::vector<std::string> replace_by_copying(HeldTable& target, HeldTable& source, const Places& places) {
  HeldTable kept = keep_a_copy(target, places);
  try {
    overwrite(target, source);
  } catch (const TableError&) {
    discard(source);  // The old content may need its room.
    overwrite(target, kept);
    discard(kept);
    throw;
  }
  return discard(kept);
}

/// The table file goes last: with it back in its place, the table is in use again. If this fails, `waiting`
/// stays on disk, so that the next open tries again.
void move_back(HeldTable& old, std::unique_ptr<File> waiting, const Places& places) {
  if (old.memo && old.memo->path() != places.memo) {
    // What lies there is the new memo, and a link there is none: it stays, and the open fails.
    std::unique_ptr<File> new_memo = open_kept(places.memo);
    discard(new_memo);
    old.memo->rename(places.listed_memo);
  }
  if (old.table->path() != places.table) old.table->rename(places.listed_table);
  discard(waiting);
}

/// False when the file is on another volume.
bool try_to_rename(File& file, const std::string& path) {
  try {
    file.rename(path);
    return true;
  } catch (const TableError& failure) {
    if (failure.error().osCode != kNotSameDevice) throw;
    return false;
  }
}

/// The last rename both completes the table and takes away the waiting file, so the kept files are void from
/// that very step on, whether or not they get erased.
std::vector<std::string> replace_by_renaming(HeldTable& target, HeldTable& waiting, const Places& places) {
  try {
    target.table->rename(places.kept_table);
    if (target.memo) {
      target.memo->rename(places.kept_memo);
      waiting.memo->rename(places.listed_memo);
    }
    waiting.table->rename(places.listed_table);
  } catch (const TableError&) {
    discard(waiting.memo);
    move_back(target, std::move(waiting.table), places);
    throw;
  }
  return discard(target);
}

/// Whether nothing of that name is left, not even a file that another program holds with its erasure pending.
bool is_gone(const std::string& path) {
  try {
    return storage().open(path, {.shared = true, .read_only = true}) == nullptr;
  } catch (const TableError& failure) {
    return failure.error().osCode == kFileNotFound;
  }
}

/// What an earlier replacement left beside a sound table must never be taken for that table's old files.
/// Returns those that stay.
std::vector<std::string> clear_kept_files(const Places& places) {
  std::vector<std::string> left;
  for (const std::string& path : {places.waiting_table, places.kept_table, places.kept_memo}) {
    if (!storage().erase(path) || !is_gone(path)) left.push_back(path);
  }
  return left;
}

/// It can be cut short itself at any point, and be run again.
void undo_replacement(const Places& places) {
  HeldTable target{.table = open_if_present(places.table), .memo = nullptr};
  // A table that is missing without its packed copy waiting was erased since, and what was kept is void.
  std::unique_ptr<File> waiting = target.table ? nullptr : open_kept(places.waiting_table);
  if (!target.table && !waiting) return;

  HeldTable kept{.table = open_kept(places.kept_table), .memo = nullptr};
  if (!kept.table) return;
  kept.memo = open_kept(places.kept_memo);
  if (waiting) {
    move_back(kept, std::move(waiting), places);
    return;
  }
  if (is_marked_unusable(*target.table)) {
    if (kept.memo) target.memo = storage().open(places.memo, {});
    overwrite(target, kept);
  }
  discard(kept);
}

}  // namespace

std::vector<std::string> replace_table(HeldTable target, HeldTable source, Replacing how) {
  std::vector<std::string> left;
  try {
    const Places places(target.table->path());
    left = clear_kept_files(places);
    if (left.empty()) {
      // A table that is a link, or whose memo is one, is written over where it lies and so stays one.
      if (how == Replacing::kByRenaming && lies_in_its_folder(target) &&
          try_to_rename(*source.table, places.waiting_table)) {
        return replace_by_renaming(target, source, places);
      }
      left = replace_by_copying(target, source, places);
    }
  } catch (const TableError&) {
    discard(source);
    throw;
  }
  discard(source);
  return left;
}

std::unique_ptr<File> open_table_file(const std::string& path, OpenMode mode) {
  if (std::unique_ptr<File> file = open_if_present(path, mode); file && !is_marked_unusable(*file))
    return file;
  undo_replacement(Places(path));
  return storage().open(path, mode);
}

std::unique_ptr<File> create_table_file(const std::string& path) {
  std::unique_ptr<File> file = storage().open(path, {.creation = Creation::kAlways});
  storage().erase(path + kWaitingTableSuffix);
  return file;
}

}  // namespace voltarix
