#include "kit/button.h"

#include "kit/dialog.h"
#include "kit/kit_messages.h"

namespace voltarix {

TButton& TButton::Prepare(TWindow& owner, const ButtonOptions& options) {
  auto& button = Make<TButton>(owner);
  button.UseStockClass("BUTTON");
  button.bAction = options.bAction;
  button.bWhen = options.bWhen;
  button.lCancel = options.lCancel;
  return button;
}

TButton& TButton::New(TWindow& owner, const ButtonOptions& options) {
  TButton& button = Prepare(owner, options);
  button.cCaption = options.cCaption;
  button.nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (options.lDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  button.Move(options.nTop, options.nLeft, options.nWidth, options.nHeight);
  button.Attach();
  button.AnnounceIfDefault();
  return button;
}

TButton& TButton::ReDefine(TWindow& dialog, const ButtonOptions& options) {
  TButton& button = Prepare(dialog, options);
  button.Bind(options.nId);
  return button;
}

void TButton::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  AnnounceIfDefault();
}

/// The dialog manager presses the default button for the controls that leave Enter to it.
void TButton::AnnounceIfDefault() const {
  if (IsDefaultButton() && dynamic_cast<TDialog*>(oWnd) != nullptr) oWnd->SendMsg(DM_SETDEFID, nId);
}

// The style at creation: the dialog manager lends the window's own bit to whichever button has the focus.
bool TButton::IsDefaultButton() const { return (nStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON; }

void TButton::Click() { evaluate_block(bAction); }

EventResult TButton::KeyDown(int nKey, LPARAM nFlags) {
  if (nKey != VK_RETURN) return TControl::KeyDown(nKey, nFlags);
  PostMsg(kit_message::kClick);
  return 0;
}

EventResult TButton::KeyChar(int nKey, LPARAM nFlags) {
  return nKey == VK_RETURN ? 0 : TControl::KeyChar(nKey, nFlags);
}

}  // namespace voltarix
