#include "library/data/pack.h"

#include <utility>
#include <vector>

#include "library/core/messages.h"
#include "library/core/names.h"
#include "library/core/user_context.h"
#include "library/data/order_bags.h"
#include "library/data/shared_access.h"
#include "library/data/system_lock.h"
#include "library/data/table_files.h"
#include "runtime/error.h"
#include "runtime/file_names.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "tables/replacement.h"
#include "tables/table_error.h"
#include "win32/files.h"

namespace voltarix {
namespace {

constexpr std::size_t kCopyNameLength = 8;
constexpr const char* kTableExtension = ".DBF";

/// The packed copy lies in the current folder.
std::string copy_name(const std::string& extension) {
  return std::string(kCopyNameLength, kTemporaryMark) + extension;
}

[[noreturn]] void give_up_copying(const std::string& from, const std::string& to) {
  DBCLOSE();
  SUNLOCK();
  POPMSG("Impossibile copiare il file " + from + " in " + to, kMessageInfo);
  throw Break{};
}

/// Old files that this pack kept aside, the table packed by then, or that an earlier one left, the table as
/// it was: no pack can begin while they stay.
[[noreturn]] void report_kept_files(const std::vector<std::string>& left) {
  std::string text;
  for (const std::string& path : left)
    text += (text.empty() ? "" : ";") + ("Impossibile cancellare il file " + path + ".");
  DBCLOSE();
  SUNLOCK();
  POPMSG(text, kMessageInfo);
  throw Break{};
}

/// The old files are kept aside, and the packed table waits, under the table's name and a suffix.
bool is_kept_aside(const std::string& path) {
  const std::string name = UPPER(path);
  return name.ends_with(kKeptTableSuffix) || name.ends_with(kWaitingTableSuffix) ||
         name.ends_with(kKeptTableSuffix + UPPER(settings().memo_extension));
}

[[noreturn]] void report_failed_replacement(const std::string& table, const Error& failure) {
  // A link there that the system cannot remove, as Wine cannot a host link that leads nowhere.
  if (failure.osCode == static_cast<int>(kNotOwnEntry) && is_kept_aside(failure.fileName))
    report_kept_files({failure.fileName});
  const std::string memo_extension = UPPER(settings().memo_extension);
  if (UPPER(failure.fileName).ends_with(memo_extension)) {
    give_up_copying(copy_name(memo_extension), folder_part(table) + CFILENOEXT(table) + memo_extension);
  }
  give_up_copying(copy_name(kTableExtension), with_default_extension(table, kTableExtension));
}

HeldTable copy_live_records(const std::string& table) {
  const std::string copy = copy_name(kTableExtension);
  // Programs without a user context take no system lock, and may be packing in this folder too.
  if (NETUSED(copy)) give_up_copying(with_default_extension(table, kTableExtension), copy);
  const ScopedValue hidden(settings().deleted, true);
  return __DBCOPY(copy);
}

/// The table and its copy are held from first to last. Let go even for an instant, the one could take a
/// record from a program that is waiting for it, and the other be erased by a program that starts.
void pack(const std::string& table) {
  // By the caller's own spelling, which decides whether the table gets the password.
  DBOPEN(table, {.cAlias = "MPACK"});
  HeldTable packed = copy_live_records(table);
  HeldTable old = close_holding_files();
  DELETEINDEX(view_bag_name(SELECT()));
  std::vector<std::string> left;
  try {
    left = replace_table(std::move(old), std::move(packed),
                         file_exists(kSharedLockTable) ? Replacing::kByCopying : Replacing::kByRenaming);
  } catch (const TableError& failure) {
    report_failed_replacement(table, failure.error());
  }
  if (!left.empty()) report_kept_files(left);
}

}  // namespace

void __MPACK(const std::string& cTable) {
  SLOCK();
  try {
    pack(cTable);
  } catch (...) {
    DBCLOSE();
    SUNLOCK();
    throw;
  }
  SUNLOCK();
}

}  // namespace voltarix
