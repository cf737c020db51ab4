#pragma once

#include "kit/control.h"
#include "kit/icon.h"

namespace voltarix {

/// An icon in a window, 32 by 32 pixels.
class TIconControl : public TControl {
 public:
  static TIconControl& New(TWindow& owner, int top, int left, const TIcon& icon);

  void Initiate(HWND hDlg) override;
  bool IsTested() const override { return false; }

 private:
  void ShowIcon() const;

  TIcon shown_;
};

}  // namespace voltarix
