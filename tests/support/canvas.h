#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "kit/bitmaps.h"

namespace voltarix::test {

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);

/// A small picture, one text for each row: '#' black, '.' white, 'r', 'g', 'b' the primaries, '?' any other.
using Sketch = std::vector<std::string>;

/// A picture in memory to draw on and to look at.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF ground = kWhite);

  HDC dc() const { return dc_.get(); }
  COLORREF at(int row, int column) const { return GetPixel(dc(), column, row); }
  Sketch sketch() const;

 private:
  SIZE size_;
  OwnedBitmap bitmap_;
  BitmapDC dc_;
};

/// A bitmap for the screen, without alpha values.
OwnedBitmap bitmap_of(const Sketch& sketch);
/// A bitmap of one row whose pixels are 0xAARRGGBB.
OwnedBitmap bitmap_of_argb(const std::vector<DWORD>& pixels);
/// The bytes of a bitmap file with 24 bits per pixel.
std::string bitmap_file_of(const Sketch& sketch);

Sketch sketch_of(HBITMAP bitmap);
Sketch sketch_of(HDC dc, const RECT& area);

/// The largest difference between the two colours' components.
int color_distance(COLORREF first, COLORREF second);

}  // namespace voltarix::test
