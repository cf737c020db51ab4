// Kept apart, so that a program that never opens the preview does not link it.

#include "preview/preview.h"
#include "print/printer.h"

namespace voltarix {

void TPrinter::Preview() {
  if (hDC == nullptr || !lPreview) return;
  EndPageFile();  // A page that is still being recorded could not be read.
  CloseWnd();
  if (!aMeta.empty()) TPreview::New(*this, lNoPrint);
  End();
}

}  // namespace voltarix
