#include "kit/brush.h"

#include "win32/handles.h"

namespace voltarix {

TBrush::TBrush(COLORREF color) : nRGBColor(color) {
  if (color == RGB(0, 0, 0)) {
    hBrush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  } else if (color == RGB(255, 255, 255)) {
    hBrush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  } else {
    OwnedBrush brush(CreateSolidBrush(color));
    hBrush = brush.get();
    share_ = std::move(brush);
  }
}

}  // namespace voltarix
