#pragma once

#include <memory>

struct IDispatch;

namespace voltarix {

/// What a browse needs of an ADO recordset, called by name through OLE automation. A call that fails raises
/// an error of the class gen_code::kOle. Copies share one reference to the recordset.
class AdoRecordset {
 public:
  explicit AdoRecordset(IDispatch& recordset);

  int RecordCount() const;
  /// From 1; negative when there is no current row.
  int AbsolutePosition() const;
  bool AtEnd() const;
  bool AtBeginning() const;

  void MoveFirst() const;
  void MoveLast() const;
  /// Raises nothing: a recordset refuses a move from beyond an end, and the caller looks where it stands.
  void TryMove(int rows) const;

 private:
  std::shared_ptr<IDispatch> object_;
};

}  // namespace voltarix
