#include "library/forms/browse_search.h"

#include "controls/browse.h"
#include "runtime/expression.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "tables/commands.h"
#include "tables/orders.h"

namespace voltarix {
namespace {

/// The search text belongs to the record at which the last search ended.
struct TypeAhead {
  int nSearchRecord = 0;
  std::string cSearchKeys;

  void drop_last_key() {
    if (!cSearchKeys.empty()) cSearchKeys.pop_back();
  }
};

TypeAhead type_ahead;

bool is_printable(int key) { return key >= ' ' && key <= '~'; }

char capital_of(int key) { return UPPER(static_cast<char>(key)); }

/// Whether `value` is a text that has `capital`, in either case, right after `prefix`.
bool has_initial(const Value& value, char capital, const std::string& prefix = {}) {
  if (!value.is_text()) return false;
  const std::string& text = value.text();
  return text.size() > prefix.size() && prefix_equal(text, prefix) && UPPER(text[prefix.size()]) == capital;
}

/// Goes back to a record, or on to the next row when somebody has deleted it meanwhile.
void return_to(int record) {
  DBGOTO(record);
  if (settings().deleted && DELETED()) DBSKIP(1);
}

// Each search below moves the selected table and nothing else. The browse follows once the caller's work
// area is selected again, which is the one that its blocks expect.

/// Returns whether the table has moved.
bool seek_typed_text(int key, const std::string& prefix) {
  const int start = RECNO();
  if (start != type_ahead.nSearchRecord) type_ahead.cSearchKeys.clear();
  if (key == VK_BACK) {
    type_ahead.drop_last_key();
  } else if (is_printable(key)) {
    type_ahead.cSearchKeys += capital_of(key);
  } else {
    return false;
  }

  if (!DBSEEK(prefix + type_ahead.cSearchKeys)) {
    type_ahead.drop_last_key();
    return_to(start);
  }
  type_ahead.nSearchRecord = RECNO();
  return RECNO() != start;
}

enum class InitialSeek {
  kStayed,
  kNextRowHasIt,  ///< The table has not moved yet.
  kFoundFirst,
  kLeftDeletedRow,
};

InitialSeek seek_initial(char capital, const std::string& prefix) {
  const int start = RECNO();
  const Expression key(ORDKEY());
  const auto on_letter = [&] { return !DBEOF() && has_initial(key.evaluate(), capital, prefix); };
  if (on_letter()) {
    DBSKIP(1);
    if (on_letter()) {
      DBSKIP(-1);
      return InitialSeek::kNextRowHasIt;
    }
  }

  const bool found = DBSEEK(prefix + capital) || DBSEEK(prefix + LOWER(capital));
  if (!found) return_to(start);
  if (RECNO() == start) return InitialSeek::kStayed;
  return found ? InitialSeek::kFoundFirst : InitialSeek::kLeftDeletedRow;
}

/// Returns whether the table has moved.
bool locate_initial(char capital, const std::string& expression) {
  const int start = RECNO();
  const Expression searched(expression, Origin::kProgram);
  const auto on_letter = [&] { return has_initial(searched.evaluate(), capital); };
  DBSKIP(1);
  if (!__DBLOCATE(on_letter, LocateFrom::kCurrent) && !__DBLOCATE(on_letter, LocateFrom::kTop)) {
    DBGOTO(start);
  }
  return RECNO() != start;
}

template <typename Search>
auto in_table_of(const TWBrowse& browse, Search search) {
  const SelectedArea area(browse.cAlias);
  return search();
}

}  // namespace

void KEYSEARCH() { type_ahead.cSearchKeys.clear(); }

void KEYSEARCH(TWBrowse& oBrw, int nKey, const std::string& cPrefix) {
  if (in_table_of(oBrw, [&] { return seek_typed_text(nKey, cPrefix); })) STABILIZE(oBrw);
}

void KEYSEEK(TWBrowse& oBrw, int nKey, const std::string& cPrefix) {
  if (!is_printable(nKey)) return;
  const InitialSeek outcome = in_table_of(oBrw, [&] { return seek_initial(capital_of(nKey), cPrefix); });
  if (outcome == InitialSeek::kNextRowHasIt) {
    oBrw.GoDown();
  } else if (outcome != InitialSeek::kStayed) {
    if (outcome == InitialSeek::kFoundFirst) oBrw.nRowPos = 1;
    STABILIZE(oBrw);
  }
}

void KEYLOCATE(TWBrowse& oBrw, int nKey, const std::string& cExpr) {
  if (!is_printable(nKey)) return;
  if (in_table_of(oBrw, [&] { return locate_initial(capital_of(nKey), cExpr); })) STABILIZE(oBrw);
}

}  // namespace voltarix
