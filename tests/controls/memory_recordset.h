#pragma once

#include <windows.h>

#include <ole2.h>

#include <string>

namespace voltarix::test {

/// An automation object that moves like an ADO recordset of `rows` rows, refusals included.
class MemoryRecordset final : public IDispatch {
 public:
  static constexpr const char* kRefusal = "No current record.";

  explicit MemoryRecordset(int row_count) : rows(row_count) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* arguments,
                                   VARIANT* result, EXCEPINFO* failure, UINT*) override;

  int rows;
  int position = 1;      ///< 0 is before the first row; anything above `rows` is past the last.
  std::wstring refused;  ///< The member of this name fails.
  std::wstring unknown;  ///< The member of this name does not exist.
  ULONG references = 0;

 private:
  bool AtEnd() const { return position > rows || rows == 0; }
  bool AtBeginning() const { return position < 1 || rows == 0; }
  bool MoveTo(int target);
};

}  // namespace voltarix::test
