#pragma once

#include <functional>

#include "kit/control.h"
#include "kit/dialog.h"

namespace voltarix {

/// The VALID clause of every dialog: whether `oDlg` may close. After OK (see `confirm_dialog`) it tests the
/// controls of the dialog and of its folder pages, and reports the first bad one in red. Any other close is
/// a cancellation, which with `lAskCancel` asks before it discards changes. False while another call runs.
bool __VALID(TDialog& oDlg, bool lAskCancel);

/// Marks every page of the folder as unchanged.
void RESETMODIFY(TControl& oFolder);

/// What an OK button does: records the confirmation in `Cargo` and ends the dialog with kDialogOk.
void confirm_dialog(TDialog& dialog);

/// What a Cancel button does: records the cancellation in `Cargo` and ends the dialog with kDialogCancel.
void cancel_dialog(TDialog& dialog);

/// The ids of the two buttons in the dialog resources.
inline constexpr int kOkButtonId = 201;
inline constexpr int kCancelButtonId = 202;

/// Binds the resource's OK and Cancel buttons, in this order, to the two functions above.
void bind_ok_and_cancel(TDialog& dialog);

/// `__VALID` as the `bValid` of `dialog`.
std::function<bool()> valid_clause(TDialog& dialog, bool lAskCancel = false);

}  // namespace voltarix
