#pragma once

#include <optional>
#include <string>

#include "kit/font.h"

namespace voltarix {

class TControl;
class TGet;

/// The expressions are evaluated in the lookup table, and must be the program's own text: put what a user
/// typed into one only through MKSTR.
struct LookupOptions {
  std::string cTable;
  std::string cIndex;  ///< An order bag; the list runs on its first order, or on a view of it.

  // Any of the next three makes a view.

  /// Only the keys that begin with it. It is put in front of every text that is sought, so `cViewKey` must
  /// begin with it too.
  std::string cScope = {};
  std::string cFilter = {};
  std::string cViewKey = {};  ///< By default the key of the order.
  bool lUnique = false;       ///< A view without a scope keeps one record for each key.

  /// What is listed and put into the field: a text, memo, number or date. Any other is an argument error.
  std::string cField;
  std::string cCodeExpr = {};  ///< If given, its value at the chosen record goes into the field's `cCode`.

  std::optional<int> nWidth = {};  ///< In pixels; by default that of the field and a button beside it.
  int nRows = 9;
  std::optional<bool> lRight = {};  ///< By default, for a number.
  /// Typed keys search with KEYSEARCH; else with KEYLOCATE on `cLocate` or, without one, with KEYSEEK.
  bool lKeySearch = false;
  std::string cLocate = {};
  TFont oFont = {};  ///< By default the system's dialog font.
};

/// Drops a list of a table's values under `oGet` and returns when it has closed; `oBtn`, the control that
/// opened it, is disabled meanwhile. The field shows each row that the user moves to. Enter or a click keeps
/// that value and evaluates the field's `bChange`; Esc or the loss of the focus puts the old value back.
/// Enter in a list without rows chooses the blank value and code of the end of file.
///
/// The table is open, shared and in a work area of its own, only during the call; the field's blocks run in
/// the caller's. A BREAK ends here, and leaves the field with the value that it had at that moment.
void DBCOMBO(TGet& oGet, TControl& oBtn, const LookupOptions& options);

}  // namespace voltarix
