#include "kit/bitmap_control.h"

#include <algorithm>

#include "kit/bitmaps.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

OwnedBitmap load_picture(TWindow& control, const BitmapOptions& options) {
  if (!options.cResName.empty()) return PALBMPLOAD(options.cResName).hBitmap;
  // The kit has no reader of its own for this format.
  if (UPPER(options.cBmpFile).ends_with("PNG")) return OwnedBitmap(control.ReadPalBmpEx(options.cBmpFile));
  return READBITMAP(options.cBmpFile);
}

}  // namespace

TBitmap& TBitmap::Prepare(TWindow& owner, const BitmapOptions& options) {
  auto& control = Make<TBitmap>(owner);
  control.Register("TBitmap");
  control.lTransparent = options.lTransparent;
  control.bitmap_ = load_picture(control, options);
  return control;
}

TBitmap& TBitmap::New(TWindow& owner, const BitmapOptions& options) {
  TBitmap& control = Prepare(owner, options);
  control.nStyle = WS_CHILD | WS_VISIBLE;
  control.Move(options.nTop, options.nLeft, NBMPWIDTH(control.bitmap_.get()),
               NBMPHEIGHT(control.bitmap_.get()));
  control.Attach();
  return control;
}

TBitmap& TBitmap::ReDefine(TWindow& dialog, const BitmapOptions& options) {
  TBitmap& control = Prepare(dialog, options);
  control.Bind(options.nId);
  return control;
}

void TBitmap::Paint() {
  const RECT client = GetCliRect();
  if (oWnd != nullptr && oWnd->oBrush && !oBrush) FillRect(hDC, &client, oWnd->oBrush.hBrush);
  if (!bitmap_) return;

  HBITMAP bitmap = bitmap_.get();
  const double own_width = NBMPWIDTH(bitmap);
  const double own_height = NBMPHEIGHT(bitmap);
  const double scale = std::min({1.0, client.right / own_width, client.bottom / own_height});
  const int width = static_cast<int>(own_width * scale);
  const int height = static_cast<int>(own_height * scale);
  if (lTransparent) {
    TRANSBMP(hDC, bitmap, corner_color(bitmap), 0, 0, width, height);
  } else {
    PALBMPDRAW(hDC, 0, 0, bitmap, nullptr, width, height);
  }
}

}  // namespace voltarix
