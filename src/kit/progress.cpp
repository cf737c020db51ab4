#include "kit/progress.h"

#include <commctrl.h>

namespace voltarix {

TProgress& TProgress::New(TWindow& owner, const ProgressOptions& options) {
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&classes);

  auto& bar = Make<TProgress>(owner);
  bar.UseStockClass(PROGRESS_CLASSA);
  bar.nStyle = WS_CHILD | WS_VISIBLE;
  bar.Move(options.nTop, options.nLeft, options.nWidth, options.nHeight);
  bar.Attach();
  return bar;
}

// The 32-bit message: a count of records easily passes 65535.
void TProgress::SetRange(int nMin, int nMax) { SendMsg(PBM_SETRANGE32, nMin, nMax); }

void TProgress::SetPos(int nPos) { SendMsg(PBM_SETPOS, nPos); }

}  // namespace voltarix
