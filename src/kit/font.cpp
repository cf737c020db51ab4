#include "kit/font.h"

#include <cstdlib>

#include "kit/drawing.h"
#include "win32/handles.h"

namespace voltarix {
namespace {

constexpr int kPointsPerInch = 72;

}  // namespace

TFont::TFont(const std::string& face, int width, int height, const FontOptions& options) {
  if (options.nLogPixelY) height = height * *options.nLogPixelY / kPointsPerInch;

  LOGFONTA description{};
  description.lfHeight = height;
  description.lfWidth = width;
  description.lfWeight = options.lBold ? FW_BOLD : FW_DONTCARE;
  face.copy(description.lfFaceName, LF_FACESIZE - 1);

  OwnedFont font(CreateFontIndirectA(&description));
  hFont = font.get();
  nHeight = std::abs(height);
  share_ = std::move(font);
}

int NWNDCHRHEIGHT(HFONT font) { return GETTEXTHEIGHT(WindowDC(nullptr).get(), font); }

}  // namespace voltarix
