#pragma once

#include <string>

#include "kit/control.h"
#include "win32/handles.h"

namespace voltarix {

struct BitmapOptions {
  int nId = 0;  ///< For ReDefine.
  // For New, which takes the bitmap's size.
  int nTop = 0;
  int nLeft = 0;

  std::string cResName = {};
  std::string cBmpFile = {};  ///< Read when no resource is named.
  /// Leaves out the pixels that have the colour of the top-left one.
  bool lTransparent = false;
};

/// Shows a bitmap at its own size or, when that does not fit, scaled down in proportion. In a dialog
/// resource its window class is "TBitmap".
class TBitmap : public TControl {
 public:
  static TBitmap& New(TWindow& owner, const BitmapOptions& options);
  static TBitmap& ReDefine(TWindow& dialog, const BitmapOptions& options);

  void Paint() override;
  bool IsTested() const override { return false; }

  bool lTransparent = false;

 private:
  static TBitmap& Prepare(TWindow& owner, const BitmapOptions& options);

  OwnedBitmap bitmap_;
};

}  // namespace voltarix
