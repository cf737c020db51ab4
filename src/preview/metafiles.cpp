#include "preview/metafiles.h"

#include <vector>

namespace voltarix {

OwnedMetafile WMF2EMF(const std::string& cMetaFile) {
  const Owned<HMETAFILE, DeleteMetaFile> file(GetMetaFileA(cMetaFile.c_str()));
  if (!file) return nullptr;
  const UINT size = GetMetaFileBitsEx(file.get(), 0, nullptr);
  std::vector<BYTE> bits(size);
  GetMetaFileBitsEx(file.get(), size, bits.data());
  return OwnedMetafile(SetWinMetaFileBits(size, bits.data(), nullptr, nullptr));
}

void PLAYEMF(HDC hDC, HENHMETAFILE hEmf) {
  ENHMETAHEADER header{};
  if (GetEnhMetaFileHeader(hEmf, sizeof(header), &header) == 0) return;
  const RECTL& bounds = header.rclBounds;
  const RECT target{bounds.left, bounds.top, bounds.right, bounds.bottom};
  PlayEnhMetaFile(hDC, hEmf, &target);
}

void DELETENHMETAFILE(HENHMETAFILE hEmf) { DeleteEnhMetaFile(hEmf); }

void play_page(HDC dc, HENHMETAFILE page, const Viewport& viewport) {
  const int saved = SaveDC(dc);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrgEx(dc, static_cast<int>(viewport.nXOrig), static_cast<int>(viewport.nYOrig), nullptr);
  SetWindowExtEx(dc, static_cast<int>(viewport.nWidth), static_cast<int>(viewport.nHeight), nullptr);
  SetViewportExtEx(dc, static_cast<int>(viewport.nPixelWidth), static_cast<int>(viewport.nPixelHeight), nullptr);
  PLAYEMF(dc, page);
  RestoreDC(dc, saved);
}

}  // namespace voltarix
