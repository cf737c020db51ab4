#pragma once

#include <windows.h>

#include <string>

#include "kit/dib.h"
#include "win32/handles.h"

// Reading, measuring and drawing bitmaps. Every routine takes a null bitmap and then draws or gives nothing.

namespace voltarix {

/// A bitmap and the palette of its colour table; a true-colour bitmap has no palette.
struct PaletteBitmap {
  OwnedBitmap hBitmap;
  OwnedPalette hPalette;
};

/// Reads a Windows bitmap file into a bitmap for the screen. Null when the file is missing or damaged.
OwnedBitmap READBITMAP(const std::string& cFile);
/// As READBITMAP, with the palette.
PaletteBitmap PALBMPREAD(const std::string& cFile);
/// Loads a bitmap resource of the program, with its palette. Both are null when there is no such resource.
PaletteBitmap PALBMPLOAD(const std::string& cResName);

/// A bitmap for the screen with its own copy of the pixels that `info` describes. Null on failure.
OwnedBitmap screen_bitmap(const BITMAPINFO& info, const void* bits);

int NBMPWIDTH(HBITMAP hBitmap);
int NBMPHEIGHT(HBITMAP hBitmap);

/// True for a bitmap of 32 bits per pixel in which some pixel has an alpha value other than 0.
bool HASALPHA(HBITMAP hBitmap);

/// The colour of the top-left pixel, which is by convention the bitmap's transparent colour.
COLORREF corner_color(HBITMAP hBitmap);

/// A stretched copy that keeps the alpha values. Null unless both sizes are positive.
OwnedBitmap RESIZEBMP(HBITMAP hBitmap, int nWidth, int nHeight);

/// Copies the bitmap at its own size.
void DRAWBITMAP(HDC hDC, HBITMAP hBitmap, int nRow, int nCol);

/// Copies the bitmap stretched to the given size, or at its own when a size is 0. The palette may be null.
void PALBMPDRAW(HDC hDC, int nRow, int nCol, HBITMAP hBitmap, HPALETTE hPalette, int nWidth, int nHeight);

/// Draws the bitmap stretched to the given size, leaving out the pixels of the colour `nClrTransparent`.
void TRANSBMP(HDC hDC, HBITMAP hBitmap, COLORREF nClrTransparent, int nX, int nY, int nWidth, int nHeight);

/// Blends the bitmap in by its own (not premultiplied) alpha values, at an opacity of 220 of 255. A target
/// that cannot blend, such as a metafile or many printers, gets it blended against white.
void ABPAINT(HDC hDC, int nX, int nY, HBITMAP hBitmap);

/// A memory device context, compatible with the screen, that holds a bitmap for as long as it lives.
class BitmapDC {
 public:
  explicit BitmapDC(HBITMAP bitmap) : dc_(CreateCompatibleDC(nullptr)), selected_(dc_.get(), bitmap) {}

  HDC get() const { return dc_.get(); }

 private:
  OwnedDC dc_;
  SelectedObject selected_;
};

}  // namespace voltarix
