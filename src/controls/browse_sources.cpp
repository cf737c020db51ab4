#include <algorithm>

#include "controls/ado_recordset.h"
#include "controls/browse.h"
#include "runtime/error.h"
#include "runtime/scoped_value.h"
#include "runtime/text.h"
#include "tables/commands.h"
#include "tables/orders.h"

namespace voltarix {
namespace {

/// The number of the current row of the selected table. A record that is no row gives way to the next row,
/// or to the last.
int settle_table() {
  if (const int number = ORDKEYNO(); number > 0) return number;
  if (!DBEOF()) DBSKIP(1);
  if (DBEOF()) DBGOBOTTOM();
  return ORDKEYNO();
}

int DBFSKIPPER(int nSkip) {
  const int nOld = settle_table();
  DBSKIP(nSkip);
  if (DBEOF()) DBGOBOTTOM();
  return ORDKEYNO() - nOld;
}

int ARRAYSKIPPER(int length, int& nAt, int nSkip) {
  const int nOld = nAt;
  nAt = static_cast<int>(std::clamp<long long>(static_cast<long long>(nAt) + nSkip, 1, std::max(length, 1)));
  return nAt - nOld;
}

/// The number of the current row, after a step back from beyond either end; 0 for an empty recordset.
int settle_recordset(const AdoRecordset& recordset) {
  const bool at_end = recordset.AtEnd();
  const bool at_beginning = recordset.AtBeginning();
  if (at_end && at_beginning) return 0;
  if (at_end) recordset.MoveLast();
  if (at_beginning) recordset.MoveFirst();
  return recordset.AbsolutePosition();
}

int ADOSKIPPER(const AdoRecordset& oRecordset, int nSkip) {
  int nOld = oRecordset.AbsolutePosition();
  if (nOld < 1) nOld = settle_recordset(oRecordset);
  oRecordset.TryMove(nSkip);
  return settle_recordset(oRecordset) - nOld;
}

/// `routine` as a block that runs in the work area that `alias` names at the time.
template <typename Routine>
auto in_area_of(const std::string& alias, Routine routine) {
  return [&alias, routine](auto... arguments) {
    const SelectedArea area(alias);
    return routine(arguments...);
  };
}

}  // namespace

void TWBrowse::BindTable() {
  bLogicLen = in_area_of(cAlias, ORDKEYCOUNT);
  bGoTop = in_area_of(cAlias, DBGOTOP);
  bGoBottom = in_area_of(cAlias, DBGOBOTTOM);
  bSkip = in_area_of(cAlias, DBFSKIPPER);
  settle_ = in_area_of(cAlias, settle_table);
  row_number_ = in_area_of(cAlias, ORDKEYNO);
}

void TWBrowse::BindArray(const std::function<int()>& length) {
  nAt = 1;
  bLogicLen = length;
  bGoTop = [this] { nAt = 1; };
  bGoBottom = [this, length] { nAt = std::max(length(), 1); };
  bSkip = [this, length](int nSkip) { return ARRAYSKIPPER(length(), nAt, nSkip); };
  settle_ = [this, length] {
    ARRAYSKIPPER(length(), nAt, 0);
    return nAt;
  };
  row_number_ = [this, length] { return nAt >= 1 && nAt <= length() ? nAt : 0; };
  cAlias = "ARRAY";
  source_ = Source::kArray;
}

void TWBrowse::SetADO(IDispatch& oRecordset) {
  const AdoRecordset recordset(oRecordset);
  // A recordset that cannot count its rows answers -1.
  bLogicLen = [recordset] { return std::max(recordset.RecordCount(), 0); };
  bGoTop = [recordset] { recordset.MoveFirst(); };
  bGoBottom = [recordset] { recordset.MoveLast(); };
  bSkip = [recordset](int nSkip) { return ADOSKIPPER(recordset, nSkip); };
  settle_ = [recordset] { return settle_recordset(recordset); };
  // Beyond either end, or where it cannot tell, the recordset answers a negative number.
  row_number_ = [recordset] { return std::max(recordset.AbsolutePosition(), 0); };
  cAlias = "ADO";
  source_ = Source::kAdo;
}

int TWBrowse::Skip(int nSkip) { return nSkip == 0 ? 0 : bSkip(nSkip); }

void TWBrowse::GoToRowNumber(int number) {
  if (source_ != Source::kTable) {
    Skip(number - oVScroll->GetPos());
    return;
  }
  const SelectedArea area(cAlias);
  if (!ORDKEYGOTO(number)) DBGOBOTTOM();
}

std::optional<int> TWBrowse::CurrentRecord() const {
  if (source_ != Source::kTable) return std::nullopt;
  const SelectedArea area(cAlias);
  return DBEOF() ? 0 : RECNO();
}

void TWBrowse::ReturnToRecord(std::optional<int> record) const {
  if (!record || record == CurrentRecord()) return;
  const SelectedArea area(cAlias);
  DBGOTO(*record);
}

bool TWBrowse::CanRead() const {
  return hWnd != nullptr && oVScroll != nullptr && !cAlias.empty() && !reading_ && !AwaitsRecordset();
}

bool TWBrowse::AwaitsRecordset() const {
  // A table may be called so too, and then it is browsed.
  return source_ == Source::kTable && prefix_equal(UPPER(cAlias), "ADO") && SELECT(cAlias) == 0;
}

bool TWBrowse::HasRows() const { return CanRead() && oVScroll->nMax > 0; }

void TWBrowse::Stabilize(bool lFocus) {
  if (!CanRead()) return;
  const auto alive = shared_from_this();  // bChange may destroy the owner.
  {
    const ScopedValue reading(reading_, true);
    oVScroll->SetRange(1, bLogicLen());
    try {
      oVScroll->SetPos(settle_());
    } catch (const Break&) {
      // The user has been told. A table is then shown from wherever it stands.
      if (source_ != Source::kTable) throw;
    }
  }
  // The columns come first, because a horizontal bar that appears takes room from the rows.
  FollowColumnCount();
  ShowJump(oVScroll->GetPos());
  if (lFocus) SetFocus();
}

bool TWBrowse::FollowSource() {
  if (!CanRead()) return false;
  const ScopedValue reading(reading_, true);
  const int count = bLogicLen();
  const bool recounted = count != oVScroll->nMax;
  // While the count holds, a record that is no row is left alone: the program may be filling in a new one.
  const int number = recounted ? settle_() : row_number_();
  if (!recounted && (number == 0 || number == oVScroll->GetPos())) return false;

  if (recounted) oVScroll->SetRange(1, count);
  oVScroll->SetPos(number);
  nRowPos = browse::fitted_screen_row(nRowPos, oVScroll->GetPos(), count, Room());
  return true;
}

bool TWBrowse::CatchUp() {
  if (FollowSource()) DrawBrowse();
  return HasRows();
}

void TWBrowse::FollowColumnCount() {
  if (!lHScroll || oHScroll == nullptr) return;
  const int count = Columns().count();
  if (count != oHScroll->nMax) {
    oHScroll->SetRange(1, count);
    nColPos = std::min(nColPos, std::max(count - nFreeze, 1));
    nColAct = std::min(nColAct, std::max(count, 1));
  }
  oHScroll->SetPos(lCellStyle ? nColAct : nColPos);
}

void STABILIZE(TWBrowse& oBrw, bool lFocus) { oBrw.Stabilize(lFocus); }

}  // namespace voltarix
