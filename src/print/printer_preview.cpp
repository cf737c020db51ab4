#include "print/printer.h"

namespace voltarix {

void TPrinter::Preview() {
  if (hDC == nullptr || !lPreview) return;
  CloseWnd();
  End();
}

}  // namespace voltarix
