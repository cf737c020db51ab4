#pragma once

#include <functional>
#include <optional>
#include <string>

#include "system/command_file.h"

// A view narrows the table of a work area to some of its records, in the order of a key. It is a temporary
// order in a bag of its own, one for each work area, and lives until DBCLEARVIEW, DBCLOSE or the shut-down.

namespace voltarix {

/// A view in a work area above this one is an error.
inline constexpr int kLastViewArea = 249;

struct ViewOptions {
  /// Decides which records enter the view when it is built; one that is written later enters in any case.
  std::function<bool()> bFor{};
  /// The same condition as a text: for the server, and in place of `bFor` when there is none. With neither,
  /// the view holds every record that is not deleted.
  std::string cFor{};
  /// When empty, the key of the current order, or the record number.
  std::string cKey{};
  /// Shows no wait box. By default true when one is open with a text.
  std::optional<bool> lSilent{};
  bool lUnique = false;
  /// Builds over the rows of the current order, within its scope, not over the whole table.
  bool lCurrent = false;
  /// Does not note the current order as the one that DBCLEARVIEW returns to.
  bool lKeepSaved = false;
  /// Leaves the build to the server companion, if it runs and a command file can tell it the whole view.
  bool lServer = false;
};

/// Builds a view of the selected work area, makes it the current order, with the scope of the order that was
/// current, and goes to the top. Clear the area's previous view first. When the build BREAKs the area keeps
/// its other bags, but perhaps not its current order and scope.
void DBSETVIEW(const ViewOptions& options);

/// Removes the view of the selected work area, if it has one, and goes to the top. The order that was current
/// before the view, or with `lKeepOrder` the one that is current now, gets the focus and the present scope.
/// After a BREAK it tries again with the bags that did open; the third BREAK is passed on.
void DBCLEARVIEW(bool lKeepOrder = false);

/// The build itself, the same for DBSETVIEW and for the server. `bFor` takes the place of the order's text.
void build_view_order(const std::string& bag, const ViewOrder& order, std::function<bool()> bFor = {});

}  // namespace voltarix
