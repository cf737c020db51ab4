#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/value.h"

// The orders of the selected work area. They are numbered from 1 through its bags, in the order the bags were
// added, and within a bag in the order of creation; 0 is the natural order, that of the record numbers. Names
// match in any case, on their first 10 characters. A bag name without a dot gets ".CDX".

namespace voltarix {

/// Opens a bag, unless it is open already. Without a current order the bag's first one becomes current, and
/// if the bag is new to the work area this also goes to the top.
void ORDLISTADD(const std::string& cBag);

/// Closes every bag; their scopes go with them. The record stays current.
void ORDLISTCLEAR();

/// Which records an order holds.
struct OrderConditions {
  /// Stored with the order: decides for every record that is written later, and in the build without `bFor`.
  std::string cFor{};
  /// Decides in the build, and only there. It may only look at its own work area, and an error that it raises
  /// ends the build before the error handler hears of it.
  std::function<bool()> bFor{};
  /// Build over the rows that skipping visits now, not over the whole table.
  bool lUseCurrent = false;
};

struct OrderOptions {
  std::string cTag{};  ///< By default the bag's base name.
  std::string cKey{};  ///< Stored with the order.
  /// Gives the key in place of `cKey` for as long as the bag stays open in this work area.
  std::function<Value()> bKey{};
  bool lUnique = false;  ///< Only the first record of each key gets in.
  OrderConditions conditions{};
};

/// Builds an order in a bag, which is created if need be; an order of that name there is replaced. Other bags
/// stay open. The new order becomes current, at its top.
void ORDCREATE(const std::string& cBag, const OrderOptions& options);

/// The name of the current order; empty for the natural order.
std::string ORDSETFOCUS();

/// Makes an order current, or the natural order when there is no such order, and stays on the record.
/// Returns the name of the order that was current.
std::string ORDSETFOCUS(int nOrder);
std::string ORDSETFOCUS(std::string_view cOrder);

/// The number of the current order; 0 for the natural order.
int ORDNUMBER();

/// The key text of the current order; empty for the natural order.
std::string ORDKEY();

/// Whether the current order is unique.
bool ORDISUNIQUE();

/// The full path of the bag that holds an order; empty when there is no such order.
std::string order_bag_path(int nOrder);
std::string order_bag_path(std::string_view cOrder);

enum class Scope { kTop, kBottom };

/// One end of the current order's scope; NIL when it is open, and in the natural order.
Value ORDSCOPE(Scope end);

/// Sets one end of the scope, or opens it with NIL, without moving; returns what it was. Each order keeps its
/// own scope. A text is a prefix: "AB" at both ends admits every key that begins with "AB". A value that is
/// not of the key's type limits nothing.
Value ORDSCOPE(Scope end, const Value& value);

/// Goes to the first row whose key equals `key`, or begins with it if it is a text. When there is none it
/// goes to the end of file, or with a soft seek to the next greater key.
bool DBSEEK(const Value& key, bool lSoftSeek = false);

// The rows are the records that skipping visits, in the natural order too. The three calls below see what
// other processes have changed, and while nothing changes they cost the same however large the table is.

int ORDKEYCOUNT();

/// The number of the current row, from 1. It is 0 when the current record is no row: at the end of file, out
/// of scope, or hidden because it was deleted, perhaps by another process a moment ago.
int ORDKEYNO();

/// Goes to a row. When there is no such row it goes to the end of file and answers false.
bool ORDKEYGOTO(int nRow);

}  // namespace voltarix
