#include "library/data/views.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <utility>

#include "library/core/messages.h"
#include "library/core/names.h"
#include "library/data/order_bags.h"
#include "runtime/error.h"
#include "runtime/expression.h"
#include "runtime/file_names.h"
#include "runtime/text.h"
#include "system/file_system.h"
#include "tables/commands.h"
#include "win32/files.h"

namespace voltarix {
namespace {

constexpr const char* kLockAliasPrefix = "VUKOLOCK";
constexpr int kClearAttempts = 3;

/// The order that was current before a view. Its number means nothing to the next table in that work area.
struct SavedOrder {
  std::string table;
  std::string alias;
  int number = 0;
};

/// By work area.
std::map<int, SavedOrder> aViewOrder;

void save_current_order() {
  if (prefix_equal(ORDSETFOCUS(), view_order_prefix())) return;
  aViewOrder[SELECT()] = {table_path(), ALIAS(), ORDNUMBER()};
}

void focus_saved_order() {
  const SavedOrder& saved = aViewOrder[SELECT()];
  if (saved.number > 0 && saved.alias == ALIAS() && saved.table == table_path()) ORDSETFOCUS(saved.number);
}

std::string default_key() { return ORDNUMBER() > 0 ? ORDKEY() : "RECNO()"; }

std::vector<ListedArea> areas_to_list() {
  std::vector<ListedArea> areas;
  for (const int number : used_areas()) {
    if (number > kLastListedArea || prefix_equal(ALIAS(number), kLockAliasPrefix)) continue;
    const SelectedArea area(number);
    areas.push_back({.number = number, .table = UPPER(table_path()), .alias = ALIAS(), .bags = ORDLIST()});
  }
  return areas;
}

bool is_held_exclusively(const ListedArea& area) {
  return !FOPEN(area.table, FileAccess::kRead, FileSharing::kDenyNone);
}

/// Whether the server would arrive at the view that this process would build.
bool server_can_build(const ViewOptions& options, const ViewOrder& order) {
  const bool has_texts = (!options.bFor || !is_blank(order.cFor)) && fits_command_file(order.cKey) &&
                         fits_command_file(order.cFor);
  // A command carries no focus and no scope: the server stands on the whole of the first order, if any.
  const bool has_same_rows = ORDLIST().empty() || (ORDNUMBER() == 1 && KeptScope().is_open());
  // For a table that this process keeps to itself, each of the two would wait for the other.
  return has_texts && has_same_rows && !prefix_equal(ALIAS(), kLockAliasPrefix) &&
         areas_memory() <= kMostMemoryToAsk && std::ranges::none_of(areas_to_list(), is_held_exclusively);
}

/// A server on another machine may not reach this program's folders, so it falls back on these copies. Each
/// is made as a new file, which a dangling link of that name cannot divert: such a link stays, and no copy is
/// made.
void copy_bags_to_shared_folder(const std::vector<ListedArea>& areas) {
  for (const ListedArea& area : areas) {
    for (const std::string& bag : area.bags) {
      if (!file_exists(file_name_part(bag))) COPYFILE(bag, file_name_part(bag), true);
    }
  }
}

/// Returns the name of the server's result.
std::string ask_server(const ViewOrder& order) {
  // The handlers that run during the wait may select another area.
  const SelectedArea area;
  DBCOMMIT();
  const ViewRequest request{.areas = areas_to_list(), .alias = ALIAS(), .order = order};
  copy_bags_to_shared_folder(request.areas);
  return request_view(request);
}

void reopen_bags(const BagList& bags) {
  ORDLISTCLEAR();
  ORDLIST(bags);
}

/// Puts the server's result in the place of the view bag, which must be closed. An older bag never passes
/// for it, not even one that cannot be erased, and nor does a link planted in the shared folder under the
/// result's name: that would make the view bag lead outside.
void take_result(const std::string& result, const std::string& bag) {
  DELETEINDEX(bag);
  if (move_own_file(result, bag)) return;
  const bool was_built = DELETEINDEX(result);
  raise_file_error(FileAction::kOpen, FULLNAME(bag), was_built ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
}

void set_view(const ViewOptions& options) {
  const std::string bag = view_bag_name(SELECT());
  const BagList other_bags = ORDLIST(bag);
  const KeptScope scope;
  const ViewOrder order{.cTag = view_order_name(SELECT()),
                        .cKey = options.cKey.empty() ? default_key() : options.cKey,
                        .cFor = options.cFor,
                        .lCurrent = options.lCurrent,
                        .lUnique = options.lUnique};
  if (!options.lKeepSaved) save_current_order();
  if (!order.lCurrent) ORDLISTCLEAR();

  std::optional<std::string> servers_result;
  try {
    if (options.lServer && ISSERVERRUNNING() && server_can_build(options, order)) {
      servers_result = ask_server(order);
    } else {
      build_view_order(bag, order, options.bFor);
    }
  } catch (const Break&) {
    // The program goes on with this table, and closed bags would miss what it writes.
    ORDLIST(other_bags);
    throw;
  }

  reopen_bags(other_bags);
  if (servers_result) take_result(*servers_result, bag);
  ORDADD(bag);
  ORDSETFOCUS(order.cTag);
  scope.set_on_current_order();
  DBGOTOP();
}

void remove_view_bag() {
  const std::string bag = view_bag_name(SELECT());
  const BagList other_bags = ORDLIST(bag);
  ORDLISTCLEAR();
  DELETEINDEX(bag);
  ORDLIST(other_bags);
}

}  // namespace

void build_view_order(const std::string& bag, const ViewOrder& order, std::function<bool()> bFor) {
  if (!bFor && !is_blank(order.cFor)) {
    bFor = [condition = Expression(order.cFor)] { return condition.evaluate().logical(); };
  }
  ORDBUILD(bag,
           {.cTag = order.cTag,
            .cKey = order.cKey,
            .lUnique = order.lUnique,
            .conditions = {.cFor = "!DELETED()", .bFor = std::move(bFor), .lUseCurrent = order.lCurrent}});
}

void DBSETVIEW(const ViewOptions& options) {
  if (SELECT() > kLastViewArea) raise_error(base_error(gen_code::kBound, sub_code::kArgument, "DBSETVIEW"));
  if (options.lSilent.value_or(!is_blank(CURMSG().value_or("")))) {
    set_view(options);
  } else {
    under_wait_box("Elaborazione in corso...", {}, [&] { set_view(options); });
  }
}

void DBCLEARVIEW(bool lKeepOrder) {
  const std::string current_order = ORDSETFOCUS();
  const KeptScope scope;
  for (int attempt = 1;; ++attempt) {
    try {
      remove_view_bag();
      if (lKeepOrder) {
        ORDSETFOCUS(current_order);
      } else {
        focus_saved_order();
      }
      scope.set_on_current_order();
      DBGOTOP();
      return;
    } catch (const Break&) {
      if (attempt == kClearAttempts) throw;
    }
  }
}

}  // namespace voltarix
