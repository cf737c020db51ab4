/*
 * Implements a bitmap button that paints its whole face itself, on a button bar, in a window or in
 * a dialog. The factories share the constructor, which loads the normal bitmap, and then differ in
 * style, position and how the window comes about. Presses, mouse movement and enabling only change
 * state and ask for a repaint; `Paint` derives the picture from that state, from the background up
 * to the border. Whether the owner is a bar decides the layout, and `FaceWidth` splits the popup
 * strip from the rest for painting and clicks alike.
 */
#include "controls/bitmap_button.h"

#include "kit/bitmaps.h"
#include "kit/drawing.h"
#include "kit/paint_scope.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kStripGrey = RGB(192, 192, 192);
constexpr int kLeftCaptionIndent = 5;
/// A caption on a bar lifts the bitmap by a little less than half its own height.
constexpr double kCaptionLiftDivisor = 2.2;

// Each channel is divided before adding, so the sum cannot pass 255: (100, 150, 200) gives 33 + 50
// + 66 = 149 and comes out as 169. Black stays black so that outlines survive. Levels from 235
// turn white, since adding 20 to 236 or more would no longer fit in a byte.
COLORREF lightened_grey(COLORREF color) {
  constexpr int kLightening = 20;
  constexpr int kWhiteFrom = 235;
  const int level = GetRValue(color) / 3 + GetGValue(color) / 3 + GetBValue(color) / 3;
  if (level == 0) return kBlack;
  if (level >= kWhiteFrom) return kWhite;
  return RGB(level + kLightening, level + kLightening, level + kLightening);
}

OwnedBitmap load_bitmap(const BtnBmpOptions& options) {
  return options.cResName.empty() ? READBITMAP(options.cBmpFile) : PALBMPLOAD(options.cResName).hBitmap;
}

}  // namespace

TBtnBmp::TBtnBmp(const BtnBmpOptions& options)
    : lBorder(options.lBorder.value_or(true)), hBitmap1(load_bitmap(options)), bAction(options.bAction) {
  bWhen = options.bWhen;
  cToolTip = options.cToolTip;
  cCaption = options.cCaption;
  oFont = options.oFont;
  Register("TBTNBMP");
}

TBtnBmp& TBtnBmp::NewBar(TBar& oBar, const BtnBmpOptions& options) {
  auto& button = Make<TBtnBmp>(oBar, options);
  button.lGroup = options.lGroup;
  // The constructor has already assumed a border where none was specified, so the bar's own
  // default has to be set here.
  button.lBorder = options.lBorder.value_or(false);
  button.oPopup = options.oPopup;
  button.nStyle = WS_CHILD | WS_VISIBLE;
  button.nId = button.GetNewId();
  // The strip is added to the bar's button width, so the face of a button with a popup is as wide
  // as that of its neighbours.
  button.Move(oBar.GetBtnTop(), oBar.GetBtnLeft(options.lGroup, options.nPos),
              oBar.nBtnWidth + (options.oPopup ? kStripWidth : 0), oBar.nBtnHeight);
  button.Create();
  oBar.Add(button, options.nPos);
  // The condition is evaluated once here, after the window exists; without a block the button
  // stays enabled.
  if (button.bWhen && !button.bWhen()) button.Disable();
  return button;
}

TBtnBmp& TBtnBmp::New(TWindow& owner, const BtnBmpOptions& options) {
  auto& button = Make<TBtnBmp>(owner, options);
  button.nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (button.lBorder ? WS_BORDER : 0);
  button.Move(options.nTop, options.nLeft, options.nWidth, options.nHeight);
  button.Attach();
  return button;
}

TBtnBmp& TBtnBmp::ReDefine(TWindow& dialog, const BtnBmpOptions& options) {
  auto& button = Make<TBtnBmp>(dialog, options);
  button.lLeft = options.cLayout.starts_with("RIGHT");
  button.Bind(options.nId);
  return button;
}

void TBtnBmp::Click() { evaluate_block(bAction, *this); }

void TBtnBmp::GoUp() {
  lPressed = false;
  Refresh(false);
}

void TBtnBmp::GoDown() {
  // Without a second bitmap the flag stays false and a press leaves the picture as it is. The
  // constructor loads only the first bitmap; `SetFile` supplies the second.
  lPressed = hBitmap2 != nullptr;
  Refresh(false);
}

void TBtnBmp::SetFile(const std::string& cBmpFile, const std::string& cBmpFile2) {
  hBitmap1 = READBITMAP(cBmpFile);
  hBitmap2 = READBITMAP(cBmpFile2);
  Refresh(false);
}

void TBtnBmp::FreeBitmaps() {
  hBitmap1.reset();
  hBitmap2.reset();
}

void TBtnBmp::Disable() {
  TControl::Disable();
  Refresh(false);
}

void TBtnBmp::Enable() {
  TControl::Enable();
  Refresh(false);
}

void TBtnBmp::ShowPopup() {
  if (!oPopup) return;
  // A block is run at each opening, so its menu can reflect the state of that moment. The row
  // passed on is the button's height, which puts the menu right below it.
  const auto* menu = std::get_if<TMenu>(&*oPopup);
  const TMenu shown = menu != nullptr ? *menu : std::get<std::function<TMenu()>>(*oPopup)();
  shown.Activate(nHeight(), 0, *this);
}

EventResult TBtnBmp::Display() {
  const PaintScope painting(*this);
  Paint();
  return 0;
}

void TBtnBmp::Paint() {
  // The buffer has to live until the end of `Paint`. The steps after it overlap, so their order
  // matters: a later one covers an earlier one.
  const DoubleBuffer buffer(*this);
  PaintBackground();
  PaintBitmap();
  if (!cCaption.empty()) PaintCaption();
  if (Bar() != nullptr && oPopup) PaintStrip();
  if (lBorder) WNDRAISED(hWnd, hDC);
}

EventResult TBtnBmp::LButtonUp(int /*nRow*/, int nCol, int /*nKeyFlags*/) {
  // With a popup and a width of 40, the face is 27 wide and columns 27 to 39 open the menu.
  // Without one, the face is the full width and each release is a click.
  if (oPopup && nCol >= FaceWidth()) {
    ShowPopup();
  } else {
    Click();
  }
  return std::nullopt;
}

EventResult TBtnBmp::MouseMove(int nRow, int nCol, int nKeyFlags) {
  lMOver = true;
  Refresh(false);
  TControl::MouseMove(nRow, nCol, nKeyFlags);
  // Windows reports the leaving only once per request, so each move asks again. Without this
  // `lMOver` would stay set after the pointer has gone.
  TRACKMOUSEEVENT request{.cbSize = sizeof request, .dwFlags = TME_LEAVE, .hwndTrack = hWnd};
  TrackMouseEvent(&request);
  return std::nullopt;
}

EventResult TBtnBmp::MouseLeave() {
  lMOver = false;
  Refresh(false);
  return std::nullopt;
}

void TBtnBmp::Notified(int nNotifyCode) {
  // A push button of Windows also reports the click that LButtonUp has just served.
  const bool is_push_button = (CallOldProc(WM_GETDLGCODE) & DLGC_BUTTON) != 0;
  if (nNotifyCode == BN_CLICKED && !is_push_button) Click();
}

EventResult TBtnBmp::Destroy() {
  FreeBitmaps();
  return TControl::Destroy();
}

// Also null when there is no owner, as a `dynamic_cast` of a null pointer is null.
const TBar* TBtnBmp::Bar() const { return dynamic_cast<const TBar*>(oWnd); }

int TBtnBmp::FaceWidth() const { return nWidth() - (oPopup ? kStripWidth : 0); }

void TBtnBmp::PaintBackground() const {
  if (const TBar* bar = Bar()) {
    if (bar->bClrGrad) GRADIENTFILL(hDC, 0, 0, nHeight(), nWidth(), bar->bClrGrad(lMOver));
  } else if (oBrush) {
    const RECT client = GetCliRect();
    FillRect(hDC, &client, oBrush.hBrush);
  } else {
    // `EraseBkGnd` suppresses the usual erasing, so the window's former procedure is asked here to
    // erase into the current device context.
    CallOldProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC));
  }
}

void TBtnBmp::PaintBitmap() const {
  HBITMAP bitmap = hBitmap1.get();
  int row = 1;
  int column = 0;
  if (Bar() != nullptr) {
    // On a bar of height 50, a bitmap 24 high starts at row 14 without a caption. With a caption
    // 16 high it starts at 13 - 16 / 2.2, cut to 5, which leaves room for the text below. Outside
    // a bar it stays at row 1, column 0.
    const double centred = (nHeight() - NBMPHEIGHT(bitmap)) / 2.0;
    row =
        static_cast<int>(cCaption.empty() ? centred + 1 : centred - GETTEXTHEIGHT(hDC) / kCaptionLiftDivisor);
    column = (FaceWidth() - NBMPWIDTH(bitmap)) / 2;
  } else if (lPressed && hBitmap2) {
    bitmap = hBitmap2.get();
  }
  if (IsEnabled()) {
    DRAWTRANSBMP(hDC, bitmap, row, column);
  } else {
    // A disabled button greys the normal bitmap, whether or not it is pressed.
    DRAWGRAY(hDC, hBitmap1.get(), row, column);
  }
}

void TBtnBmp::PaintCaption() const {
  RECT area{0, 0, nWidth(), nHeight()};
  UINT placement = DT_CENTER | DT_VCENTER;
  if (Bar() != nullptr) {
    // On a bar the caption takes a band at the bottom as high as the text, and is centred on the
    // face without the strip.
    area = {0, nHeight() - GETTEXTHEIGHT(hDC) - 1, FaceWidth(), nHeight()};
    placement = DT_CENTER;
  } else if (lLeft) {
    area.left = kLeftCaptionIndent;
    placement = DT_VCENTER;
  }
  const SelectedObject font(hDC, GetFont());
  SetBkMode(hDC, TRANSPARENT);
  // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX shows an ampersand as a
  // character rather than as an underline.
  DRAWTEXT(hDC, ALLTRIM(cCaption), area, DT_NOPREFIX | DT_SINGLELINE | placement);
}

void TBtnBmp::PaintStrip() const {
  const int start = FaceWidth();
  // The lines that set the strip off appear only under the pointer; the arrow is drawn at all
  // times.
  if (lMOver) {
    const auto upright_line = [this](int x, COLORREF color) {
      fill_solid(hDC, {x, 0, x + 1, nHeight()}, color);
    };
    upright_line(start, kStripGrey);
    upright_line(start + 1, kWhite);
    upright_line(start + kStripWidth - 1, kStripGrey);
  }
  // An arrow that points down: rows of 5, 3 and 1 pixels in the middle of the strip.
  const int middle = start + kStripWidth / 2;
  // For a height of 30 the arrow takes rows 14, 15 and 16. The right edge of each rectangle is
  // exclusive, hence the + 1 below.
  int y = (nHeight() - 2) / 2;
  for (int reach = 2; reach >= 0; --reach, ++y) {
    fill_solid(hDC, {middle - reach, y, middle + reach + 1, y + 1}, kBlack);
  }
}

void DRAWTRANSBMP(HDC hDC, HBITMAP hBmp, int nRow, int nCol, std::optional<int> nWidth,
                  std::optional<int> nHeight) {
  if (hBmp == nullptr) return;
  const int width = nWidth.value_or(NBMPWIDTH(hBmp));
  const int height = nHeight.value_or(NBMPHEIGHT(hBmp));
  // Alpha values already say what is transparent, so the corner colour counts only for bitmaps
  // without them. The resized copy lives until `ABPAINT` has returned.
  if (HASALPHA(hBmp)) {
    ABPAINT(hDC, nCol, nRow, RESIZEBMP(hBmp, width, height).get());
    return;
  }
  // A monochrome bitmap takes the colour of its set pixels from the background colour: they stay white.
  const COLORREF background = SetBkColor(hDC, kWhite);
  TRANSBMP(hDC, hBmp, corner_color(hBmp), nCol, nRow, width, height);
  // The device context belongs to the caller, so its background colour is put back.
  SetBkColor(hDC, background);
}

void DRAWGRAY(HDC hDC, HBITMAP hBmp, int nRow, int nCol) {
  const int width = NBMPWIDTH(hBmp);
  const int height = NBMPHEIGHT(hBmp);
  // Read before `source` takes the bitmap, because Windows lets a bitmap be selected into only one
  // device context at a time.
  const COLORREF transparent = corner_color(hBmp);
  const BitmapDC source(hBmp);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF color = GetPixel(source.get(), x, y);
      if (color != transparent) SetPixel(hDC, nCol + x, nRow + y, lightened_grey(color));
    }
  }
}

}  // namespace voltarix
