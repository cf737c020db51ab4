#include "kit/drawing.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "win32/handles.h"

namespace voltarix {
namespace {

/// The colour `step` steps of `steps` along the way from one colour to another.
COLORREF shade(COLORREF from, COLORREF to, int step, int steps) {
  if (steps == 0) return from;
  const auto mix = [&](int first, int last) { return first + MulDiv(last - first, step, steps); };
  return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
             mix(GetBValue(from), GetBValue(to)));
}

/// Calls `measure` with the font selected into the device context, or into the screen's when there is none.
template <typename Measure>
auto measure_with(HDC dc, HFONT font, Measure measure) {
  std::optional<WindowDC> screen;
  if (dc == nullptr) dc = screen.emplace(nullptr).get();
  const SelectedObject selected(dc, font);
  return measure(dc);
}

}  // namespace

void GRADIENTFILL(HDC hDC, int nTop, int nLeft, int nBottom, int nRight,
                  std::span<const GradientBand> aBands) {
  const int height = nBottom - nTop + 1;
  double filled = 0;
  int first = 0;
  for (const GradientBand& band : aBands) {
    filled += band.share;
    const int end = &band == &aBands.back() ? height : std::min<int>(height, std::lround(filled * height));
    for (int row = first; row < end; ++row) {
      fill_solid(hDC, {nLeft, nTop + row, nRight, nTop + row + 1},
                 shade(band.top, band.bottom, row - first, end - first - 1));
    }
    first = end;
  }
}

void fill_solid(HDC hDC, const RECT& area, COLORREF color) {
  const COLORREF previous = SetBkColor(hDC, color);
  ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &area, "", 0, nullptr);
  SetBkColor(hDC, previous);
}

void draw_frame(HDC hDC, const RECT& edges, COLORREF top_left, COLORREF bottom_right) {
  const auto [left, top, right, bottom] = edges;
  fill_solid(hDC, {left, top, right, top + 1}, top_left);
  fill_solid(hDC, {left, top, left + 1, bottom}, top_left);
  fill_solid(hDC, {left, bottom, right + 1, bottom + 1}, bottom_right);
  fill_solid(hDC, {right, top, right + 1, bottom}, bottom_right);
}

void WNDBOX(HDC hDC, int nTop, int nLeft, int nBottom, int nRight) {
  constexpr COLORREF kBlack = RGB(0, 0, 0);
  draw_frame(hDC, {nLeft, nTop, nRight, nBottom}, kBlack, kBlack);
}

void WNDBOXRAISED(HDC hDC, int nTop, int nLeft, int nBottom, int nRight) {
  draw_frame(hDC, {nLeft, nTop, nRight, nBottom}, GetSysColor(COLOR_BTNHIGHLIGHT),
             GetSysColor(COLOR_BTNSHADOW));
}

void WNDRAISED(HWND hWnd, HDC hDC) {
  RECT client{};
  GetClientRect(hWnd, &client);
  WNDBOXRAISED(hDC, 0, 0, client.bottom - 1, client.right - 1);
}

void LINETO(HDC hDC, int nX, int nY, HPEN hPen) {
  const SelectedObject pen(hDC, hPen);
  LineTo(hDC, nX, nY);
}

void RECTANGLE(HDC hDC, int nTop, int nLeft, int nBottom, int nRight, HPEN hPen) {
  const SelectedObject pen(hDC, hPen);
  Rectangle(hDC, nLeft, nTop, nRight, nBottom);
}

int GETTEXTHEIGHT(HDC hDC, HFONT hFont) {
  return measure_with(hDC, hFont, [](HDC dc) {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    return metrics.tmHeight;
  });
}

int GETTEXTWIDTH(HDC hDC, std::string_view cText, HFONT hFont) {
  return measure_with(hDC, hFont, [cText](HDC dc) {
    SIZE size{};
    GetTextExtentPoint32A(dc, cText.data(), static_cast<int>(cText.size()), &size);
    return size.cx;
  });
}

std::vector<int> text_advances(HDC hDC, std::string_view cText, HFONT hFont, int nBreakExtra) {
  std::vector<int> advances = measure_with(hDC, hFont, [cText](HDC dc) {
    const int length = static_cast<int>(cText.size());
    std::vector<int> extents(cText.size());
    SIZE size{};
    // The extent up to each character, which is turned into the step from one to the next.
    GetTextExtentExPointA(dc, cText.data(), length, 0, nullptr, extents.data(), &size);
    std::adjacent_difference(extents.begin(), extents.end(), extents.begin());
    return extents;
  });
  const auto blanks = static_cast<int>(std::ranges::count(cText, ' '));
  if (blanks == 0) return advances;
  const int share = nBreakExtra / blanks;
  int rest = nBreakExtra % blanks;  // Of the extra's sign: blanks that are narrowed take every pixel too.
  for (std::size_t at = 0; at < cText.size(); ++at) {
    if (cText[at] != ' ') continue;
    const int odd = rest > 0 ? 1 : rest < 0 ? -1 : 0;
    advances[at] += share + odd;
    rest -= odd;
  }
  return advances;
}

void DRAWTEXT(HDC hDC, std::string_view cText, RECT area, UINT nFormat) {
  DrawTextA(hDC, cText.data(), static_cast<int>(cText.size()), &area, nFormat);
}

}  // namespace voltarix
