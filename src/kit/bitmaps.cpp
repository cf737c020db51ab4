#include "kit/bitmaps.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "win32/files.h"

namespace voltarix {
namespace {

constexpr WORD kAlphaDepth = 32;
constexpr std::size_t kPixelSize = 4;  // Blue, green, red, alpha.
constexpr std::size_t kAlphaByte = 3;
constexpr int kOpaque = 255;
constexpr BYTE kBlendOpacity = 220;

BITMAP describe(HBITMAP bitmap) {
  BITMAP description{};
  GetObjectA(bitmap, sizeof description, &description);
  return description;
}

PaletteBitmap with_palette(const std::optional<Dib>& dib) {
  if (!dib) return {};
  return {screen_bitmap(*dib->info(), dib->bits.data()), DIBPALETTE(*dib)};
}

/// A bitmap of 32 bits per pixel, whatever the screen's depth, that holds `source` stretched to a size.
OwnedBitmap alpha_bitmap(const Dib& source, int width, int height) {
  const BITMAPINFO info{.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, kAlphaDepth}};
  void* bits = nullptr;
  OwnedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (bitmap) DIBDRAW(BitmapDC(bitmap.get()).get(), source, nullptr, 0, 0, width, height);
  return bitmap;
}

std::uint8_t scaled(int value, int share) {
  return static_cast<std::uint8_t>((value * share + kOpaque / 2) / kOpaque);
}

void premultiply(Dib& dib) {
  for (std::size_t pixel = 0; pixel < dib.bits.size(); pixel += kPixelSize) {
    const int alpha = dib.bits[pixel + kAlphaByte];
    for (std::size_t i = pixel; i < pixel + kAlphaByte; ++i) dib.bits[i] = scaled(dib.bits[i], alpha);
  }
}

bool blend(HDC target, int x, int y, HBITMAP premultiplied, SIZE size) {
  return AlphaBlend(target, x, y, size.cx, size.cy, BitmapDC(premultiplied).get(), 0, 0, size.cx, size.cy,
                    {AC_SRC_OVER, 0, kBlendOpacity, AC_SRC_ALPHA}) != FALSE;
}

std::optional<Dib> blend_on_white(HBITMAP premultiplied, SIZE size) {
  const OwnedBitmap sheet(CreateCompatibleBitmap(WindowDC(nullptr).get(), size.cx, size.cy));
  {
    const BitmapDC canvas(sheet.get());
    PatBlt(canvas.get(), 0, 0, size.cx, size.cy, WHITENESS);
    blend(canvas.get(), 0, 0, premultiplied, size);
  }
  return DIBFROMBITMAP(sheet.get());
}

}  // namespace

OwnedBitmap READBITMAP(const std::string& cFile) { return PALBMPREAD(cFile).hBitmap; }

PaletteBitmap PALBMPREAD(const std::string& cFile) {
  return with_palette(parse_bitmap_file(read_file(cFile).value_or("")));
}

PaletteBitmap PALBMPLOAD(const std::string& cResName) {
  HRSRC resource = FindResourceA(nullptr, cResName.c_str(), RT_BITMAP);
  if (resource == nullptr) return {};
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, resource)));
  return with_palette(parse_bitmap_resource(std::string_view(bytes, SizeofResource(nullptr, resource))));
}

OwnedBitmap screen_bitmap(const BITMAPINFO& info, const void* bits) {
  const WindowDC screen(nullptr);
  return OwnedBitmap(CreateDIBitmap(screen.get(), &info.bmiHeader, CBM_INIT, bits, &info, DIB_RGB_COLORS));
}

int NBMPWIDTH(HBITMAP hBitmap) { return describe(hBitmap).bmWidth; }

int NBMPHEIGHT(HBITMAP hBitmap) { return describe(hBitmap).bmHeight; }

bool HASALPHA(HBITMAP hBitmap) {
  if (describe(hBitmap).bmBitsPixel != kAlphaDepth) return false;
  const auto dib = DIBFROMBITMAP(hBitmap, kAlphaDepth);
  if (!dib) return false;
  for (std::size_t i = kAlphaByte; i < dib->bits.size(); i += kPixelSize) {
    if (dib->bits[i] != 0) return true;
  }
  return false;
}

COLORREF corner_color(HBITMAP hBitmap) { return GetPixel(BitmapDC(hBitmap).get(), 0, 0); }

OwnedBitmap RESIZEBMP(HBITMAP hBitmap, int nWidth, int nHeight) {
  if (nWidth <= 0 || nHeight <= 0) return nullptr;
  const auto dib = DIBFROMBITMAP(hBitmap, kAlphaDepth);
  return dib ? alpha_bitmap(*dib, nWidth, nHeight) : nullptr;
}

void DRAWBITMAP(HDC hDC, HBITMAP hBitmap, int nRow, int nCol) {
  PALBMPDRAW(hDC, nRow, nCol, hBitmap, nullptr, 0, 0);
}

void PALBMPDRAW(HDC hDC, int nRow, int nCol, HBITMAP hBitmap, HPALETTE hPalette, int nWidth, int nHeight) {
  if (hBitmap == nullptr) return;
  const BITMAP own = describe(hBitmap);
  const bool stretched = nWidth != 0 && nHeight != 0;
  const StretchSettings settings(hDC, hPalette);
  StretchBlt(hDC, nCol, nRow, stretched ? nWidth : own.bmWidth, stretched ? nHeight : own.bmHeight,
             BitmapDC(hBitmap).get(), 0, 0, own.bmWidth, own.bmHeight, SRCCOPY);
}

void TRANSBMP(HDC hDC, HBITMAP hBitmap, COLORREF nClrTransparent, int nX, int nY, int nWidth, int nHeight) {
  if (hBitmap == nullptr) return;
  const BITMAP own = describe(hBitmap);
  TransparentBlt(hDC, nX, nY, nWidth, nHeight, BitmapDC(hBitmap).get(), 0, 0, own.bmWidth, own.bmHeight,
                 nClrTransparent);
}

void ABPAINT(HDC hDC, int nX, int nY, HBITMAP hBitmap) {
  auto dib = DIBFROMBITMAP(hBitmap, kAlphaDepth);
  if (!dib) return;
  const SIZE size{dib->width(), dib->height()};
  premultiply(*dib);
  const OwnedBitmap source = alpha_bitmap(*dib, size.cx, size.cy);
  dib.reset();  // At a printer's resolution each copy can take a hundred megabytes.
  if (!source || blend(hDC, nX, nY, source.get(), size)) return;
  if (const auto flat = blend_on_white(source.get(), size)) DIBDRAW(hDC, *flat, nullptr, nY, nX);
}

}  // namespace voltarix
