// What a job draws: text, lines, boxes and images.

#include <algorithm>
#include <limits>

#include "kit/bitmaps.h"
#include "kit/dib.h"
#include "kit/drawing.h"
#include "print/printer.h"
#include "system/images.h"
#include "win32/files.h"

namespace voltarix {
namespace {

// The box that clips a text leaves room for letters that overhang their cells.
constexpr double kClipSlackLeft = 3;
constexpr double kClipSlackRight = 2;
constexpr double kClipHeightInFonts = 1.5;
// Letters may overhang their cells sideways by a good part of the font's height, as in italics.
constexpr double kOverhangInFonts = 1;

// Stands for an unknown extent: a side at infinity never puts an area off the page by itself.
constexpr double kEverywhere = std::numeric_limits<double>::infinity();

constexpr double kMillimetresPerCentimetre = 10;

// The coordinates that GDI can count, and that the 16-bit records of a Windows metafile can hold.
constexpr double kFarthestOnPrinter = 1 << 26;
// A 16-bit record would turn 40000 into -25536, which is why Pixels stops at 32767 for a preview.
constexpr double kFarthestInPageFile = 0x7FFF;

/// Sets a device up for text. Afterwards its font is the one it had, and its text is black.
class TextSetUp {
 public:
  TextSetUp(HDC dc, const TFont& font, const TextStyle& style) : dc_(dc), font_(dc, font.hFont) {
    SetTextColor(dc_, style.nClrText);
    SetBkMode(dc_, style.nBkMode);
  }
  // The font goes back after this body, when `font_` is destroyed. The background mode stays as it
  // was set.
  ~TextSetUp() { SetTextColor(dc_, RGB(0, 0, 0)); }
  TextSetUp(const TextSetUp&) = delete;
  TextSetUp& operator=(const TextSetUp&) = delete;

 private:
  HDC dc_;
  SelectedObject font_;
};

struct Alignment {
  UINT flags;
  double anchor;  // Where a width is anchored: 0 at its left end, 1 at its right.
};

// The flags serve text in a box, where the device aligns; the anchor also serves text without one,
// where Say works out the left end itself.
Alignment alignment_of(Pad pad) {
  if (pad == Pad::kRight) return {TA_RIGHT, 1};
  if (pad == Pad::kCenter) return {TA_CENTER, 0.5};
  return {TA_LEFT, 0};
}

PageRect page_rect_of(const RECT& area) {
  return {.nTop = static_cast<double>(area.top),
          .nLeft = static_cast<double>(area.left),
          .nBottom = static_cast<double>(area.bottom),
          .nRight = static_cast<double>(area.right)};
}

int length_of(std::string_view text) { return static_cast<int>(text.size()); }

/// A length along a side of the printable area that has this many pixels and millimetres.
double centimetres_to_pixels(double centimetres, int pixels, int millimetres) {
  // Without a printer both measures are 0, and the test avoids dividing by them. With 4800 pixels
  // over 200 mm, 2.5 cm gives 600 pixels.
  return millimetres == 0 ? 0 : centimetres * kMillimetresPerCentimetre * pixels / millimetres;
}

}  // namespace

PageRect text_bounds(double nRow, double nLeft, double nRight, const TFont& oFont) {
  // A font of the device's own default size gives no height to go by.
  const double height = oFont.nHeight > 0 ? oFont.nHeight : kEverywhere;
  // A font 40 high at row 100 reaches down to 160 and 40 pixels beyond either end. With an unknown
  // height just the top can rule the text out.
  return {.nTop = nRow,
          .nLeft = nLeft - kOverhangInFonts * height,
          .nBottom = nRow + kClipHeightInFonts * height,
          .nRight = nRight + kOverhangInFonts * height};
}

bool TPrinter::OffPage(const PageRect& aRect) const {
  // Touching an edge counts as off: on a page 6600 high, an area whose top is 6600 shows nothing.
  return aRect.nBottom <= paper_.nTop || aRect.nRight <= paper_.nLeft || aRect.nTop >= paper_.nBottom ||
         aRect.nLeft >= paper_.nRight;
}

int TPrinter::Pixels(double position) const {
  const double farthest = lPreview ? kFarthestInPageFile : kFarthestOnPrinter;
  // Clamping has to precede the cast, because converting a double that does not fit an int is
  // undefined. The cast drops fractions towards zero, so 12.9 becomes 12 and -0.5 becomes 0.
  return static_cast<int>(std::clamp(position, -farthest, farthest));
}

int TPrinter::GetTextWidth(std::string_view cText, const TFont& oFont) const {
  // Measured on the printer even while a page file is recorded, so a preview is laid out as the
  // print is.
  return hDC == nullptr ? 0 : GETTEXTWIDTH(hDC, cText, oFont.hFont);
}

PagePoint TPrinter::Cmtr2Pix(double nRow, double nCol) const {
  // Centimetres count from the paper's corner and pixels from the printable area's, hence the
  // subtraction: 600 pixels with an offset of 100 become 500.
  return {.nRow = centimetres_to_pixels(nRow, nVertRes(), nVertSize()) - nYOffset,
          .nCol = centimetres_to_pixels(nCol, nHorzRes(), nHorzSize()) - nXOffset};
}

void TPrinter::Say(double nRow, double nCol, std::string_view cText, const TFont& oFont,
                   const TextOptions& options) {
  // A pen still waiting is settled first; settled later, it would put its own alignment over the
  // one set below.
  SettlePen();
  if (!CanDraw()) return;
  const Alignment alignment = alignment_of(options.nPad);
  if (options.nWidth) {
    // At row 100 and column 50, a width of 200 and a font 40 high give a box from 47 to 252 across
    // and from 100 to 160 down.
    const RECT clip{.left = Pixels(nCol - kClipSlackLeft),
                    .top = Pixels(nRow),
                    .right = Pixels(nCol + *options.nWidth + kClipSlackRight),
                    .bottom = Pixels(nRow + oFont.nHeight * kClipHeightInFonts)};
    if (OffPage(page_rect_of(clip))) return;
    const TextSetUp set_up(hDCOut, oFont, {.nClrText = options.nClrText, .nBkMode = options.nBkMode});
    SetTextAlign(hDCOut, alignment.flags);
    // For a box 200 wide at column 50 the text hangs on 50, 150 or 250 for left, centre or right.
    PutText(Pixels(nCol + alignment.anchor * *options.nWidth), Pixels(nRow), cText, oFont,
            options.nBreakExtra, &clip);
  } else {
    // Measured only when the row is on the paper.
    if (OffPage(text_bounds(nRow, -kEverywhere, kEverywhere, oFont))) return;
    const double width = GetTextWidth(cText, oFont) + options.nBreakExtra;
    // The alignment is worked out here from the printer's width, widened blanks included, and the
    // device just draws from the left. Centred on column 500, a text 200 wide starts at 400.
    const double left = nCol - alignment.anchor * width;
    if (OffPage(text_bounds(nRow, left, left + width, oFont))) return;
    const TextSetUp set_up(hDCOut, oFont, {.nClrText = options.nClrText, .nBkMode = options.nBkMode});
    SetTextAlign(hDCOut, TA_LEFT);
    PutText(Pixels(left), Pixels(nRow), cText, oFont, options.nBreakExtra);
  }
}

void TPrinter::Say(std::string_view cText, const TFont& oFont, const TextStyle& style) {
  SettlePen();
  if (!CanDraw()) return;
  const TextSetUp set_up(hDCOut, oFont, style);
  // The device ignores the 0, 0 while TA_UPDATECP is set and draws at its pen. PlacePen sets that
  // flag and the positioned Say clears it, so PlacePen has to come again after such a Say.
  PutText(0, 0, cText, oFont, style.nBreakExtra);
}

void TPrinter::PutText(int nX, int nY, std::string_view cText, const TFont& oFont, int nBreakExtra,
                       const RECT* clip) const {
  // The advances come from the printer, `hDC`, while the drawing goes to `hDCOut`. When there are
  // none, the device spaces the text itself.
  const std::vector<int> advances = text_advances(hDC, cText, oFont.hFont, nBreakExtra);
  ExtTextOutA(hDCOut, nX, nY, clip == nullptr ? 0 : ETO_CLIPPED, clip, cText.data(), length_of(cText),
              advances.empty() ? nullptr : advances.data());
}

void TPrinter::CmSay(double nRow, double nCol, std::string_view cText, const TFont& oFont,
                     TextOptions options) {
  // A width is a length, so unlike the point it is converted without the paper's offset.
  if (options.nWidth) options.nWidth = centimetres_to_pixels(*options.nWidth, nHorzRes(), nHorzSize());
  const PagePoint point = Cmtr2Pix(nRow, nCol);
  Say(point.nRow, point.nCol, cText, oFont, options);
}

void TPrinter::SayImage(double nRow, double nCol, const std::string& cFile, const ImageOptions& options) {
  if (!CanDraw() || !file_exists(cFile)) return;
  const OwnedBitmap image = LOADIMG(cFile);
  if (!image) return;
  const int width = Pixels(options.nWidth);
  const int height = Pixels(options.nHeight);
  if (HASALPHA(image.get())) {
    const OwnedBitmap resized = RESIZEBMP(image.get(), width, height);
    // ABPAINT is given the column before the row, DIBDRAW below the row before the column.
    ABPAINT(hDCOut, Pixels(nCol), Pixels(nRow), width == 0 || height == 0 ? image.get() : resized.get());
  } else if (const std::optional<Dib> dib = DIBFROMBITMAP(image.get())) {
    // Owned here so that it outlives the drawing call.
    const OwnedPalette palette = lPreview ? nullptr : DIBPALETTE(*dib);
    DIBDRAW(hDCOut, *dib, palette.get(), Pixels(nRow), Pixels(nCol), width, height, options.nRaster);
  }
}

bool TPrinter::SetPos(double nRow, double nCol) {
  SettlePen();
  return MoveToEx(hDCOut, Pixels(nCol), Pixels(nRow), nullptr) != FALSE;
}

void TPrinter::PlacePen(double nRow, double nCol, UINT nAlign) {
  // Text hangs down from the pen.
  if (nRow >= paper_.nBottom) {
    // A later placement replaces this one, so a run of lines below the paper leaves a single pen
    // to settle. The device context is kept to tell later whether that page is still being drawn.
    pen_below_ = {.hDCOut = hDCOut, .nRow = nRow, .nCol = nCol, .nAlign = nAlign};
    return;
  }
  // A pen left waiting from before would otherwise be settled later and move this one away.
  pen_below_.reset();
  MoveToEx(hDCOut, Pixels(nCol), Pixels(nRow), nullptr);
  SetTextAlign(hDCOut, TA_UPDATECP | nAlign);
}

void TPrinter::SettlePen() {
  if (!pen_below_) return;
  const PenBelowThePaper pen = *pen_below_;
  pen_below_.reset();
  // The pen belonged to a page file that has been closed; the current target must not inherit it.
  if (pen.hDCOut != hDCOut) return;
  MoveToEx(hDCOut, Pixels(pen.nCol), Pixels(pen.nRow), nullptr);
  SetTextAlign(hDCOut, TA_UPDATECP | pen.nAlign);
}

void TPrinter::Line(double nTop, double nLeft, double nBottom, double nRight, HPEN hPen) {
  if (!CanDraw()) return;
  // LINETO draws from the pen, so the start has to be set first. SetPos also settles a waiting
  // pen, which could otherwise displace the start.
  SetPos(nTop, nLeft);
  LINETO(hDCOut, Pixels(nRight), Pixels(nBottom), hPen);
}

void TPrinter::Box(double nTop, double nLeft, double nBottom, double nRight, HPEN hPen) {
  if (!CanDraw()) return;
  // The rectangle is filled with whatever brush is selected, and the hollow one paints nothing.
  const SelectedObject hollow(hDCOut, GetStockObject(HOLLOW_BRUSH));
  RECTANGLE(hDCOut, Pixels(nTop), Pixels(nLeft), Pixels(nBottom), Pixels(nRight), hPen);
}

void TPrinter::FillRect(const PageRect& aRect, const TBrush& oBrush) {
  if (!CanDraw() || !oBrush) return;
  const RECT area{.left = Pixels(aRect.nLeft),
                  .top = Pixels(aRect.nTop),
                  .right = Pixels(aRect.nRight),
                  .bottom = Pixels(aRect.nBottom)};
  // Tested on the whole pixels that would be filled: on a page 6600 high, a top of 6599.9 becomes
  // 6599 and still counts as on it.
  if (OffPage(page_rect_of(area))) return;
  ::FillRect(hDCOut, &area, oBrush.hBrush);
}

}  // namespace voltarix
