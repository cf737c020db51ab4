#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "win32/handles.h"

namespace voltarix {

/// A device-independent bitmap in memory: the form in which a picture reaches printers and metafiles.
struct Dib {
  /// Laid out as a BITMAPINFO with room for every colour table.
  struct Format {
    BITMAPINFOHEADER header{};
    std::array<RGBQUAD, 256> colors{};  ///< The colour table, or the three masks of BI_BITFIELDS.
  };

  Format format;
  std::vector<std::uint8_t> bits;

  int width() const { return format.header.biWidth; }
  int height() const { return std::abs(format.header.biHeight); }
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(&format); }
};

/// Reads the bytes of a bitmap file. Nothing when they are damaged, cut short or of an unknown kind.
std::optional<Dib> parse_bitmap_file(std::string_view bytes);
/// The same for a bitmap resource, which lacks the file header.
std::optional<Dib> parse_bitmap_resource(std::string_view bytes);

/// A copy of the bitmap, bottom row first, with `nBitCount` bits per pixel. Nothing on failure.
std::optional<Dib> DIBFROMBITMAP(HBITMAP hBitmap, WORD nBitCount = 24);

/// The palette of the colour table. Null for a true-colour picture, which needs none.
OwnedPalette DIBPALETTE(const Dib& dib);

/// Draws the picture stretched to `nWidth` x `nHeight` with the raster operation `nRaster` (0 is a plain
/// copy). When a size is 0 it is copied at its own size. The palette may be null.
void DIBDRAW(HDC hDC, const Dib& dib, HPALETTE hPalette, int nRow, int nCol, int nWidth = 0, int nHeight = 0,
             DWORD nRaster = 0);

/// Sets a device context up for stretching colour pictures, with a palette that may be null, until it ends.
class StretchSettings {
 public:
  StretchSettings(HDC dc, HPALETTE palette);
  ~StretchSettings();
  StretchSettings(const StretchSettings&) = delete;
  StretchSettings& operator=(const StretchSettings&) = delete;

 private:
  HDC dc_;
};

}  // namespace voltarix
