#include "preview/metafiles.h"

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "win32/handles.h"

namespace voltarix {
namespace {

/// A Windows metafile has 16-bit coordinates.
constexpr LONG kFarthestCoordinate = 0x7FFF;
constexpr LONG kFrameUnitsPerMillimetre = 100;
constexpr LONG kMicrometresPerMillimetre = 1000;
/// Larger files are not read as pages: a 32-bit program could hardly hold them twice over.
constexpr LONGLONG kLargestMetafile = LONGLONG{1} << 28;

/// Playing maps a metafile's frame onto its bounds. The conversion guesses both from the drawing and rounds
/// them apart, which shifts whatever lies far from its guess, such as text at the pen. A whole number of
/// reference devices is exactly the same rectangle in both units, and holds any page.
OwnedMetafile with_exact_bounds(const OwnedMetafile& metafile) {
  const UINT size = GetEnhMetaFileBits(metafile.get(), 0, nullptr);
  if (size == 0) return nullptr;
  std::vector<BYTE> bits(size);
  GetEnhMetaFileBits(metafile.get(), size, bits.data());

  auto& header = *reinterpret_cast<ENHMETAHEADER*>(bits.data());
  const LONG across = kFarthestCoordinate / header.szlDevice.cx + 1;
  const LONG down = kFarthestCoordinate / header.szlDevice.cy + 1;
  header.rclBounds = {0, 0, across * header.szlDevice.cx, down * header.szlDevice.cy};
  header.rclFrame = {0, 0, across * header.szlMillimeters.cx * kFrameUnitsPerMillimetre,
                     down * header.szlMillimeters.cy * kFrameUnitsPerMillimetre};
  // The header gives the size of the reference device twice; the frame must be exact by either.
  header.szlMicrometers = {header.szlMillimeters.cx * kMicrometresPerMillimetre,
                           header.szlMillimeters.cy * kMicrometresPerMillimetre};
  return OwnedMetafile(SetEnhMetaFileBits(size, bits.data()));
}

/// The whole file, read as any program may read it: the job that recorded a page holds its file while it
/// lives, and shares only the reading. Nothing when it cannot be read.
std::optional<std::string> shared_file_bytes(const std::string& name) {
  const OwnedHandle file = own_valid(CreateFileA(name.c_str(), GENERIC_READ,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file || GetFileSizeEx(file.get(), &size) == FALSE || size.QuadPart > kLargestMetafile)
    return std::nullopt;
  std::string bytes;
  try {
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  for (std::size_t done = 0; done < bytes.size();) {
    DWORD count = 0;
    const auto wanted = static_cast<DWORD>(bytes.size() - done);
    if (ReadFile(file.get(), &bytes[done], wanted, &count, nullptr) == FALSE || count == 0)
      return std::nullopt;
    done += count;
  }
  return bytes;
}

}  // namespace

OwnedMetafile WMF2EMF(const std::string& cMetaFile) {
  const std::optional<std::string> bytes = shared_file_bytes(cMetaFile);
  if (!bytes) return nullptr;
  // Refuses what is not a Windows metafile.
  const Owned<HMETAFILE, DeleteMetaFile> file(
      SetMetaFileBitsEx(static_cast<UINT>(bytes->size()), reinterpret_cast<const BYTE*>(bytes->data())));
  if (!file) return nullptr;
  const UINT size = GetMetaFileBitsEx(file.get(), 0, nullptr);
  std::vector<BYTE> bits(size);
  GetMetaFileBitsEx(file.get(), size, bits.data());
  return with_exact_bounds(OwnedMetafile(SetWinMetaFileBits(size, bits.data(), nullptr, nullptr)));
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
  SetViewportExtEx(dc, static_cast<int>(viewport.nPixelWidth), static_cast<int>(viewport.nPixelHeight),
                   nullptr);
  PLAYEMF(dc, page);
  RestoreDC(dc, saved);
}

}  // namespace voltarix
