/*
 * Answers late-bound calls for a recordset that consists only of a row count and a position.
 * GetIDsOfNames turns a name into its index in kNames, and Invoke switches on that same index,
 * moving through MoveTo. Putting a member's name in `unknown` makes the lookup fail, and putting
 * it in `refused` makes the call fail.
 */
#include "tests/controls/memory_recordset.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace voltarix::test {
namespace {

// The order must match kNames, and the properties must precede kMoveFirst, because Invoke tells
// them from methods by that comparison.
enum Member { kRecordCount, kAbsolutePosition, kEof, kBof, kMoveFirst, kMoveLast, kMove };
constexpr std::array<std::wstring_view, 7> kNames = {L"RecordCount", L"AbsolutePosition", L"EOF", L"BOF",
                                                     L"MoveFirst",   L"MoveLast",         L"Move"};

constexpr int kPositionUnknown = -1;
constexpr int kPositionBof = -2;
constexpr int kPositionEof = -3;
constexpr HRESULT kNoCurrentRecord = static_cast<HRESULT>(0x800A0BCD);

HRESULT give_number(VARIANT* result, int number) {
  V_VT(result) = VT_I4;
  V_I4(result) = number;
  return S_OK;
}

HRESULT give_logical(VARIANT* result, bool logical) {
  V_VT(result) = VT_BOOL;
  V_BOOL(result) = logical ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT refuse(EXCEPINFO* failure) {
  // Widening char by char is enough because the text is plain ASCII. The caller frees the
  // allocated string.
  const std::string_view text = MemoryRecordset::kRefusal;
  failure->bstrDescription = SysAllocString(std::wstring(text.begin(), text.end()).c_str());
  failure->scode = kNoCurrentRecord;
  return DISP_E_EXCEPTION;
}

}  // namespace

HRESULT MemoryRecordset::QueryInterface(REFIID iid, void** object) {
  *object = iid == IID_IUnknown || iid == IID_IDispatch ? this : nullptr;
  if (*object == nullptr) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

HRESULT MemoryRecordset::GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) {
  const auto* found = std::ranges::find(kNames, std::wstring_view(*names));
  if (found == kNames.end() || *found == unknown) return DISP_E_UNKNOWNNAME;
  *ids = static_cast<DISPID>(found - kNames.begin());
  return S_OK;
}

HRESULT MemoryRecordset::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* arguments,
                                VARIANT* result, EXCEPINFO* failure, UINT*) {
  if ((flags & (member < kMoveFirst ? DISPATCH_PROPERTYGET : DISPATCH_METHOD)) == 0) return E_INVALIDARG;
  if (arguments->cArgs != (member == kMove ? 1U : 0U)) return DISP_E_BADPARAMCOUNT;
  if (kNames.at(member) == refused) return refuse(failure);
  switch (member) {
    case kRecordCount:
      return give_number(result, rows);
    case kAbsolutePosition:
      // Must come first: without rows AtEnd() and AtBeginning() are both true.
      if (rows == 0) return give_number(result, kPositionUnknown);
      return give_number(result, AtEnd() ? kPositionEof : AtBeginning() ? kPositionBof : position);
    case kEof:
      return give_logical(result, AtEnd());
    case kBof:
      return give_logical(result, AtBeginning());
    case kMoveFirst:
      return MoveTo(1) ? S_OK : refuse(failure);
    case kMoveLast:
      return MoveTo(rows) ? S_OK : refuse(failure);
    default: {
      const int distance = V_I4(arguments->rgvarg);
      // One step beyond the last row is allowed, a second is not. With 3 rows and position 3, Move
      // 5 is clamped to 4, which is EOF; another Move 1 is then refused, while Move -1 returns to
      // 3.
      const bool outwards = distance > 0 ? AtEnd() : AtBeginning();
      return !outwards && MoveTo(position + distance) ? S_OK : refuse(failure);
    }
  }
}

bool MemoryRecordset::MoveTo(int target) {
  if (rows > 0) position = std::clamp(target, 0, rows + 1);
  return rows > 0;
}

}  // namespace voltarix::test
