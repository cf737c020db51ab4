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

}  // namespace

void KEYSEARCH() { type_ahead.cSearchKeys.clear(); }

void KEYSEARCH(TWBrowse& oBrw, int nKey, const std::string& cPrefix) {
  const SelectedArea area(oBrw.cAlias);
  const int start = RECNO();
  if (start != type_ahead.nSearchRecord) KEYSEARCH();
  if (nKey == VK_BACK) {
    type_ahead.drop_last_key();
  } else if (is_printable(nKey)) {
    type_ahead.cSearchKeys += capital_of(nKey);
  } else {
    return;
  }

  if (!DBSEEK(cPrefix + type_ahead.cSearchKeys)) {
    type_ahead.drop_last_key();
    return_to(start);
  }
  type_ahead.nSearchRecord = RECNO();
  if (RECNO() != start) STABILIZE(oBrw);
}

void KEYSEEK(TWBrowse& oBrw, int nKey, const std::string& cPrefix) {
  if (!is_printable(nKey)) return;
  const SelectedArea area(oBrw.cAlias);
  const int start = RECNO();
  const char capital = capital_of(nKey);
  const Expression key(ORDKEY());
  const auto on_letter = [&] { return !DBEOF() && has_initial(key.evaluate(), capital, cPrefix); };

  if (on_letter()) {
    DBSKIP(1);
    if (on_letter()) {
      DBSKIP(-1);
      oBrw.GoDown();
      return;
    }
  }

  const bool found = DBSEEK(cPrefix + capital) || DBSEEK(cPrefix + LOWER(capital));
  if (!found) return_to(start);
  // Without a move nothing is repainted, so the screen row must stay too.
  if (RECNO() == start) return;
  if (found) oBrw.nRowPos = 1;
  STABILIZE(oBrw);
}

void KEYLOCATE(TWBrowse& oBrw, int nKey, const std::string& cExpr) {
  if (!is_printable(nKey)) return;
  const SelectedArea area(oBrw.cAlias);
  const int start = RECNO();
  const Expression searched(cExpr, Origin::kProgram);
  const auto on_letter = [&] { return has_initial(searched.evaluate(), capital_of(nKey)); };

  DBSKIP(1);
  if (!__DBLOCATE(on_letter, LocateFrom::kCurrent) && !__DBLOCATE(on_letter, LocateFrom::kTop)) {
    DBGOTO(start);
  }
  if (RECNO() != start) STABILIZE(oBrw);
}

}  // namespace voltarix
