/*
 * Loads a page file as an enhanced metafile, holds it until another replaces it or the control
 * ends, and plays it through the control's Viewport on each paint. Changing the Viewport or the
 * file shows nothing until the next paint.
 */
#include "preview/page_control.h"

#include <utility>

#include "preview/metafiles.h"

namespace voltarix {
namespace {

constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);

}  // namespace

TMetaFile& TMetaFile::New(TWindow& owner, const MetaFileOptions& options) {
  auto& control = Make<TMetaFile>(owner);
  control.hMeta = WMF2EMF(options.cMetaFile);
  // These are the Viewport's fields, in printer pixels; the control's own size goes in through
  // Move.
  control.nWidth = options.page.width;
  control.nHeight = options.page.height;
  control.nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  // With CS_DBLCLKS a double click is one click: it does not zoom in and straight out again.
  control.Register("TMETAFILE", CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
  control.SetColor(kInk, kPaper);
  control.Move(options.nTop, options.nLeft, options.nCtlWidth, options.nCtlHeight);
  control.Attach();
  return control;
}

void TMetaFile::SetFile(const std::string& cMetaFile) {
  DELETEENHMETAFILE(std::move(hMeta));
  hMeta = WMF2EMF(cMetaFile);
}

bool TMetaFile::End() {
  // The flag lets the metafile be deleted at the first call only, while each call still reaches
  // TControl::End.
  if (!std::exchange(ended_, true)) DELETEENHMETAFILE(std::move(hMeta));
  return TControl::End();
}

void TMetaFile::Paint() {
  const RECT client = GetCliRect();
  // EraseBkGnd leaves the background alone, so it is filled here, in the same step as the page.
  FillRect(hDC, &client, oBrush.hBrush);
  play_page(hDC, hMeta.get(), viewport());
}

}  // namespace voltarix
