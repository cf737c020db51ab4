/*
 * Drives an ADO recordset purely by member name through `IDispatch`. Each method of the recordset
 * class makes a short-lived `Call`, which looks the name up, invokes it and holds the status and
 * result. A failure is only recorded at first: `Number` and `RaiseOnFailure` turn it into a
 * runtime error, while `TryMove` lets it go.
 */
#include "controls/ado_recordset.h"

#include <windows.h>

#include <ole2.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/error.h"
#include "win32/code_page.h"
#include "win32/handles.h"

namespace voltarix {
namespace {

using OwnedOleText = Owned<BSTR, SysFreeString>;

constexpr int kOleSubCode = 1007;

// The size counts the closing null, so "abc" gives 4 and a string of 3. A size of 1 is an empty
// text and 0 a failed conversion; both return an empty string.
std::string narrow(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string result(size - 1, '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, result.data(), size, nullptr, nullptr);
  return result;
}

/// One call of a method or property, made by the constructor, and its outcome.
class Call {
 public:
  Call(IDispatch& object, std::string_view name, std::optional<int> argument = {}) : name_(name) {
    VariantInit(&result_);
    std::wstring wide_name = to_wide(name);
    LPOLESTR names = wide_name.data();
    DISPID member = DISPID_UNKNOWN;
    status_ = object.GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &member);
    // An unknown name leaves its failure in `status_` and skips the call; `result_` then stays
    // empty, which `VariantClear` accepts.
    if (SUCCEEDED(status_)) Invoke(object, member, argument);
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;
  ~Call() { VariantClear(&result_); }

  void RaiseOnFailure() const {
    if (SUCCEEDED(status_)) return;
    std::array<char, 16> code{};
    std::snprintf(code.data(), code.size(), "0x%08lX", static_cast<unsigned long>(status_));
    const std::string what = description_.empty() ? describe_gen_code(gen_code::kOle) : description_;
    raise_error({.genCode = gen_code::kOle,
                 .subCode = kOleSubCode,
                 .subSystem = "OLE",
                 .description = what + " (" + code.data() + ")",
                 .operation = name_});
  }

  /// The result as a whole number; true is not 0.
  int Number() {
    // Converts in place, so the status now covers both the call and the conversion. An automation
    // true becomes -1, which is why callers compare with 0 and not with 1.
    if (SUCCEEDED(status_)) status_ = VariantChangeType(&result_, &result_, 0, VT_I4);
    RaiseOnFailure();
    return V_I4(&result_);
  }

 private:
  void Invoke(IDispatch& object, DISPID member, std::optional<int> argument) {
    VARIANT value;
    VariantInit(&value);
    V_VT(&value) = VT_I4;
    V_I4(&value) = argument.value_or(0);
    DISPPARAMS arguments{.rgvarg = argument ? &value : nullptr, .cArgs = argument ? 1U : 0U};
    EXCEPINFO failure{};
    // Both flags are passed because a name alone does not tell whether it is a method or a
    // property.
    status_ = object.Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                            &arguments, &result_, &failure, nullptr);
    if (status_ != DISP_E_EXCEPTION) return;

    // A server may put off filling in the texts until this function is called, so it must run
    // before they are read.
    if (failure.pfnDeferredFillIn != nullptr) failure.pfnDeferredFillIn(&failure);
    // The caller of `Invoke` has to free all three strings, including the two that are not used
    // here.
    const OwnedOleText source(failure.bstrSource);
    const OwnedOleText description(failure.bstrDescription);
    const OwnedOleText help_file(failure.bstrHelpFile);
    if (description) description_ = narrow(description.get());
    // The server's own code says more than the general DISP_E_EXCEPTION, which stays when `scode`
    // holds no failure.
    if (FAILED(failure.scode)) status_ = failure.scode;
  }

  std::string name_;
  HRESULT status_ = S_OK;
  VARIANT result_;
  std::string description_;
};

}  // namespace

AdoRecordset::AdoRecordset(IDispatch& recordset) {
  // The reference is taken first because the deleter gives one back, even when `reset` itself
  // fails for lack of memory. Copies share the pointer, so only the last one releases.
  recordset.AddRef();
  object_.reset(&recordset, [](IDispatch* object) { object->Release(); });
}

int AdoRecordset::RecordCount() const { return Call(*object_, "RecordCount").Number(); }

int AdoRecordset::AbsolutePosition() const { return Call(*object_, "AbsolutePosition").Number(); }

bool AdoRecordset::AtEnd() const { return Call(*object_, "EOF").Number() != 0; }

bool AdoRecordset::AtBeginning() const { return Call(*object_, "BOF").Number() != 0; }

void AdoRecordset::MoveFirst() const { Call(*object_, "MoveFirst").RaiseOnFailure(); }

void AdoRecordset::MoveLast() const { Call(*object_, "MoveLast").RaiseOnFailure(); }

// The outcome dies with `move`, unread.
void AdoRecordset::TryMove(int rows) const { const Call move(*object_, "Move", rows); }

}  // namespace voltarix
