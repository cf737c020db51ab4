#include "library/core/validation.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "kit/button.h"
#include "library/core/messages.h"
#include "runtime/scoped_value.h"

namespace voltarix {
namespace {

/// A prefix, so that the empty date with a century counts too.
constexpr std::string_view kEmptyDate = "  /  /  ";

bool validating = false;

/// Keeps a control red for a scope.
class RedField {
 public:
  explicit RedField(TControl& control) : control_(control), previous_(control.nClrPane) {
    Paint(kInvalidFieldColor);
  }
  RedField(const RedField&) = delete;
  RedField& operator=(const RedField&) = delete;
  ~RedField() { Paint(previous_); }

 private:
  // Not the control's Refresh, which would put the variable's value in place of what the user typed.
  void Paint(const Color& color) {
    control_.SetColor(std::nullopt, color);
    if (control_.hWnd == nullptr) return;
    RedrawWindow(control_.hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }

  TControl& control_;
  Color previous_;
};

void report(TControl& control, const std::string& message) {
  control.SetFocus();
  {
    const RedField red(control);
    POPMSG(message, kMessageInfo);
  }
  control.SetFocus();
}

std::optional<std::string> complaint_about(TControl& control) {
  if (!control.IsTested()) return std::nullopt;
  control.StoreShownText();
  if (control.bWhen && !control.bWhen()) return std::nullopt;

  const Value value = control.VarGet();
  if (value.is_date() && !control.GetText().starts_with(kEmptyDate) && control.BadDate())
    return "Data non valida.";
  if (value.is_number() && control.BadNumber()) return "Numero troppo grande.";
  if (control.Cargo && !control.Cargo(control)) return "Campo non valido.";
  return std::nullopt;
}

/// Tests the controls of one dialog or page, and reports the first bad one.
bool __VALID2(const TWindow& oWnd) {
  for (TControl* control : std::vector(oWnd.aControls)) {
    if (const auto complaint = complaint_about(*control)) {
      report(*control->shared_from_this(), *complaint);
      return false;
    }
  }
  return true;
}

bool pages_are_valid(TControl& folder) {
  int number = 0;
  for (const TDialog* page : folder.Pages()) {
    folder.SetOption(++number);
    if (!__VALID2(*page)) return false;
  }
  return true;
}

void UPDATEMODIFY(TDialog& oDlg) {
  for (const TControl* control : oDlg.aControls) {
    if (std::ranges::any_of(control->Pages(), &TDialog::lModify)) oDlg.lModify = true;
  }
}

bool may_discard_changes(TDialog& dialog) {
  UPDATEMODIFY(dialog);
  if (!dialog.lModify) return true;
  HWND focus = GetFocus();
  if (POPMSG("Annullo le modifiche?", kMessageNoYes)) return true;
  SetFocus(focus);
  return false;
}

bool may_confirm(TDialog& dialog) {
  // Any later close is a cancellation, unless the OK button is pressed again.
  dialog.Cargo.reset();
  // An edit field stores what was typed when it loses the focus.
  if (TWindow* focused = OWNDFROMHWND(GetFocus())) focused->LostFocus(nullptr);
  return __VALID2(dialog) && std::ranges::all_of(std::vector(dialog.aControls),
                                                 [](TControl* control) { return pages_are_valid(*control); });
}

}  // namespace

bool __VALID(TDialog& oDlg, bool lAskCancel) {
  if (validating) return false;
  const ScopedValue running(validating, true);
  if (oDlg.Cargo.value_or(kDialogCancel) != kDialogCancel) return may_confirm(oDlg);
  return !lAskCancel || may_discard_changes(oDlg);
}

void RESETMODIFY(TControl& oFolder) {
  for (TDialog* page : oFolder.Pages()) page->lModify = false;
}

void confirm_dialog(TDialog& dialog) {
  dialog.Cargo = kDialogOk;
  dialog.End(kDialogOk);
}

void cancel_dialog(TDialog& dialog) {
  dialog.Cargo = kDialogCancel;
  dialog.End(kDialogCancel);
}

void bind_ok_and_cancel(TDialog& dialog) {
  TButton::ReDefine(dialog, {.nId = kOkButtonId, .bAction = [&dialog] { confirm_dialog(dialog); }});
  TButton::ReDefine(
      dialog, {.nId = kCancelButtonId, .bAction = [&dialog] { cancel_dialog(dialog); }, .lCancel = true});
}

std::function<bool()> valid_clause(TDialog& dialog, bool lAskCancel) {
  return [&dialog, lAskCancel] { return __VALID(dialog, lAskCancel); };
}

}  // namespace voltarix
