#pragma once

#include <functional>
#include <string>

#include "kit/control.h"

namespace voltarix {

struct SayOptions {
  int nId = 0;  ///< For ReDefine.
  // For New.
  int nTop = 0;
  int nLeft = 0;
  int nWidth = 100;
  int nHeight = 16;
  /// A fixed text, or a block that gives it. With neither, a resource's own text stays.
  std::string cText = {};
  std::function<std::string()> bText = {};
  TFont oFont = {};
  bool lUpdate = false;
};

/// A static text. `SetText` changes only what is shown; `Refresh` shows the control's value again.
class TSay : public TControl {
 public:
  static TSay& New(TWindow& owner, const SayOptions& options);
  static TSay& ReDefine(TWindow& dialog, const SayOptions& options);

  void Initiate(HWND hDlg) override;
  void Refresh(bool lErase = true) override;
  bool IsTested() const override { return false; }

 private:
  static TSay& Prepare(TWindow& owner, const SayOptions& options);
};

}  // namespace voltarix
