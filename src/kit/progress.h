#pragma once

#include "kit/control.h"

namespace voltarix {

struct ProgressOptions {
  int nTop = 0;
  int nLeft = 0;
  int nWidth = 200;
  int nHeight = 20;
};

/// A progress bar, at first from 0 to 100. Its methods need the window to exist.
class TProgress : public TControl {
 public:
  static TProgress& New(TWindow& owner, const ProgressOptions& options = {});

  void SetRange(int nMin, int nMax);
  void SetPos(int nPos);
  bool IsTested() const override { return false; }
};

}  // namespace voltarix
