#include "tests/support/canvas.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "kit/drawing.h"

namespace voltarix::test {
namespace {

constexpr std::string_view kLetters = "#.rgb?";
constexpr std::array kColors{kBlack, kWhite, kRed, kGreen, kBlue};

char letter_of(COLORREF color) { return kLetters[std::ranges::find(kColors, color) - kColors.begin()]; }

COLORREF color_of(char letter) { return kColors.at(kLetters.find(letter)); }

template <typename Record>
std::string bytes_of(const Record& record) {
  return {reinterpret_cast<const char*>(&record), sizeof record};
}

BITMAPINFO info_of(const Sketch& sketch) {
  return {{sizeof(BITMAPINFOHEADER), static_cast<LONG>(sketch[0].size()), static_cast<LONG>(sketch.size()), 1,
           24}};
}

std::string pixels_of(const Sketch& sketch) {
  std::string pixels;
  for (const std::string& row : Sketch(sketch.rbegin(), sketch.rend())) {
    for (const char letter : row) {
      const COLORREF color = color_of(letter);
      pixels += bytes_of(RGBTRIPLE{GetBValue(color), GetGValue(color), GetRValue(color)});
    }
    pixels.resize((pixels.size() + 3) / 4 * 4);
  }
  return pixels;
}

}  // namespace

Canvas::Canvas(int width, int height, COLORREF ground)
    : size_{width, height},
      bitmap_(CreateCompatibleBitmap(WindowDC(nullptr).get(), width, height)),
      dc_(bitmap_.get()) {
  fill_solid(dc(), {0, 0, width, height}, ground);
}

Sketch Canvas::sketch() const { return sketch_of(dc(), {0, 0, size_.cx, size_.cy}); }

OwnedBitmap bitmap_of(const Sketch& sketch) {
  return screen_bitmap(info_of(sketch), pixels_of(sketch).data());
}

OwnedBitmap bitmap_of_argb(const std::vector<DWORD>& pixels) {
  return screen_bitmap({{sizeof(BITMAPINFOHEADER), static_cast<LONG>(pixels.size()), 1, 1, 32}},
                       pixels.data());
}

std::string bitmap_file_of(const Sketch& sketch) {
  const std::string pixels = pixels_of(sketch);
  constexpr DWORD kHeaders = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  const BITMAPFILEHEADER file{'B' | ('M' << 8), kHeaders + static_cast<DWORD>(pixels.size()), 0, 0, kHeaders};
  return bytes_of(file) + bytes_of(info_of(sketch).bmiHeader) + pixels;
}

Sketch sketch_of(HBITMAP bitmap) {
  const RECT whole{0, 0, NBMPWIDTH(bitmap), NBMPHEIGHT(bitmap)};
  return sketch_of(BitmapDC(bitmap).get(), whole);
}

Sketch sketch_of(HDC dc, const RECT& area) {
  Sketch sketch;
  for (int y = area.top; y < area.bottom; ++y) {
    std::string& row = sketch.emplace_back();
    for (int x = area.left; x < area.right; ++x) row += letter_of(GetPixel(dc, x, y));
  }
  return sketch;
}

int color_distance(COLORREF first, COLORREF second) {
  return std::max({std::abs(GetRValue(first) - GetRValue(second)),
                   std::abs(GetGValue(first) - GetGValue(second)),
                   std::abs(GetBValue(first) - GetBValue(second))});
}

}  // namespace voltarix::test
