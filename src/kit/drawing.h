#pragma once

#include <windows.h>

#include <span>
#include <string_view>
#include <vector>

// Gradients, frames, lines and text measures. Rows come before columns, except in LINETO.

namespace voltarix {

/// One horizontal band of a gradient, shaded downwards.
struct GradientBand {
  double share;  ///< Its part of the whole height, 0 to 1.
  COLORREF top;
  COLORREF bottom;
};

/// Stacks the bands from the top; the last one runs to the bottom. Row `nBottom` is filled, column `nRight`
/// is not.
void GRADIENTFILL(HDC hDC, int nTop, int nLeft, int nBottom, int nRight,
                  std::span<const GradientBand> aBands);

/// Fills a rectangle with one colour and leaves the device context as it was.
void fill_solid(HDC hDC, const RECT& area, COLORREF color);

/// A frame one pixel wide whose four edges all lie on the given rows and columns.
void draw_frame(HDC hDC, const RECT& edges, COLORREF top_left, COLORREF bottom_right);
/// A black frame, on the given rows and columns.
void WNDBOX(HDC hDC, int nTop, int nLeft, int nBottom, int nRight);
/// A frame, on the given rows and columns, that is lit at the top and left and shaded at the bottom and
/// right.
void WNDBOXRAISED(HDC hDC, int nTop, int nLeft, int nBottom, int nRight);
/// A raised frame around the window's client area.
void WNDRAISED(HWND hWnd, HDC hDC);

/// A line from the current position, in `hPen` or, when that is null, in the current pen.
void LINETO(HDC hDC, int nX, int nY, HPEN hPen);
/// A rectangle filled with the current brush, outlined in `hPen` or, when that is null, in the current pen.
void RECTANGLE(HDC hDC, int nTop, int nLeft, int nBottom, int nRight, HPEN hPen);

/// The character height of `hFont`, or of the current font when that is null. A null `hDC` is the screen.
int GETTEXTHEIGHT(HDC hDC, HFONT hFont = nullptr);
/// The width of a text in `hFont`, or in the current font when that is null. A null `hDC` is the screen.
int GETTEXTWIDTH(HDC hDC, std::string_view cText, HFONT hFont = nullptr);

/// How far each character of a text in `hFont`, or in the current font when that is null, moves the next one
/// on. Drawn with these advances, a text is as wide as GETTEXTWIDTH measures it on that device, and
/// `nBreakExtra` pixels wider: they are shared out over its blanks, the first ones taking what does not
/// divide evenly.
std::vector<int> text_advances(HDC hDC, std::string_view cText, HFONT hFont = nullptr, int nBreakExtra = 0);

/// Draws a text inside `area`, with the DT_ flags `nFormat`.
void DRAWTEXT(HDC hDC, std::string_view cText, RECT area, UINT nFormat);

}  // namespace voltarix
