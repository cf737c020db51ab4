#include "library/forms/column_edit.h"

#include <functional>
#include <optional>

#include "controls/browse.h"
#include "library/core/disks.h"
#include "library/data/shared_access.h"
#include "runtime/error.h"
#include "win32/files.h"

// A browse may move off a record that is none of its rows (blank and so out of scope, or deleted by another
// user) whenever it paints. So the record is always gone to by its number before it is read or written.

namespace voltarix {
namespace {

constexpr int kEditedField = 1;

/// Makes a change that takes its own lock, and writes it to disk. After a BREAK too the lock is released, or
/// the other users would wait for it for ever.
void commit_change(const std::function<void()>& change) {
  try {
    change();
    DBCOMMIT();
    DBSKIP(0);
  } catch (const Break&) {
    DBUNLOCK();
    throw;
  }
  DBUNLOCK();
}

void store(const std::string& text) {
  commit_change([&] {
    DBLOCK(true);
    DBRECALL();
    FIELDPUT(kEditedField, text);
  });
}

bool cancel_edit(TWBrowse& browse, int record, bool appended) {
  if (appended && ISPROTECTED(current_drive())) return false;
  DBGOTO(record);
  if (appended) DBDEL();
  STABILIZE(browse);
  return false;
}

bool confirm_edit(TWBrowse& browse, int record, const std::string& text) {
  const int shown = RECNO();
  DBGOTO(record);
  // A field that holds no text is an error here, while nothing is locked yet.
  const bool unchanged = FIELDGET(kEditedField).text() == text;
  // Until something is written, the table stays on the row that the browse shows.
  DBGOTO(shown);
  if (unchanged) return true;
  if (ISPROTECTED(current_drive())) return false;

  DBGOTO(record);
  store(text);
  STABILIZE(browse);
  return true;
}

}  // namespace

bool EDCOL(TWBrowse& oBrw, bool lAppend, const std::string& cPicture) {
  const auto alive = oBrw.shared_from_this();
  const std::string alias = oBrw.cAlias;
  const SelectedArea caller(alias);
  if (lAppend) {
    if (ISPROTECTED(current_drive()) || ISFULL(current_drive())) return false;
    commit_change(DBAPP);
  } else if (DBEOF()) {
    return false;
  }

  const int record = RECNO();
  if (lAppend) STABILIZE(oBrw);
  // Lets the browse notice a new row count now, and not as the editor reads the cell.
  oBrw.DrawSelect();
  // The blocks that run meanwhile, here and under the editor, may select another work area.
  DBSELECTAREA(alias);
  DBGOTO(record);
  const std::optional<std::string> text = oBrw.EditColumn(cPicture);
  DBSELECTAREA(alias);
  return text ? confirm_edit(oBrw, record, *text) : cancel_edit(oBrw, record, lAppend);
}

}  // namespace voltarix
