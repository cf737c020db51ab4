#include "kit/icon_control.h"

namespace voltarix {
namespace {

constexpr int kIconSize = 32;

}  // namespace

TIconControl& TIconControl::New(TWindow& owner, int top, int left, const TIcon& icon) {
  auto& control = Make<TIconControl>(owner);
  control.UseStockClass("STATIC");
  control.shown_ = icon;
  control.nStyle = WS_CHILD | WS_VISIBLE | SS_ICON;
  control.Move(top, left, kIconSize, kIconSize);
  control.Attach();
  control.ShowIcon();
  return control;
}

void TIconControl::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  ShowIcon();
}

void TIconControl::ShowIcon() const { SendMsg(STM_SETICON, reinterpret_cast<WPARAM>(shown_.hIcon)); }

}  // namespace voltarix
