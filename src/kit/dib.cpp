#include "kit/dib.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace voltarix {
namespace {

constexpr WORD kFileSignature = 'B' | ('M' << 8);
constexpr WORD kMaxIndexedDepth = 8;
constexpr std::size_t kMaskBytes = 3 * sizeof(DWORD);
// Compressed data can claim any size in a few bytes. This is more than an A3 sheet at 600 dpi.
constexpr std::int64_t kMaxPixels = 100'000'000;

template <typename Record>
std::optional<Record> read_record(std::string_view bytes) {
  if (bytes.size() < sizeof(Record)) return std::nullopt;
  Record record;
  std::memcpy(&record, bytes.data(), sizeof record);
  return record;
}

/// The header in its usual form. `biSize` stays the size that it has in `bytes`.
std::optional<BITMAPINFOHEADER> read_header(std::string_view bytes) {
  const auto core = read_record<BITMAPCOREHEADER>(bytes);
  if (!core) return std::nullopt;
  if (core->bcSize == sizeof(BITMAPCOREHEADER)) {
    return BITMAPINFOHEADER{core->bcSize, core->bcWidth, core->bcHeight, core->bcPlanes, core->bcBitCount};
  }
  if (core->bcSize < sizeof(BITMAPINFOHEADER) || core->bcSize > bytes.size()) return std::nullopt;
  return read_record<BITMAPINFOHEADER>(bytes);
}

bool has_known_encoding(const BITMAPINFOHEADER& header) {
  const WORD depth = header.biBitCount;
  switch (header.biCompression) {
    case BI_RGB:
      return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
    case BI_BITFIELDS:
      return depth == 16 || depth == 32;
    case BI_RLE4:
      return depth == 4 && header.biHeight > 0;
    case BI_RLE8:
      return depth == 8 && header.biHeight > 0;
    default:
      return false;
  }
}

std::int64_t row_count(const BITMAPINFOHEADER& header) { return std::abs(std::int64_t{header.biHeight}); }

bool is_sound(const BITMAPINFOHEADER& header) {
  const std::int64_t pixels = header.biWidth * row_count(header);
  return header.biPlanes == 1 && pixels > 0 && pixels <= kMaxPixels && has_known_encoding(header);
}

std::size_t pixel_bytes(const BITMAPINFOHEADER& header) {
  if (header.biCompression == BI_RLE4 || header.biCompression == BI_RLE8) return header.biSizeImage;
  const std::int64_t padded_row = (std::int64_t{header.biWidth} * header.biBitCount + 31) / 32 * 4;
  return static_cast<std::size_t>(padded_row * row_count(header));
}

/// The entries of the colour table that pixels can refer to.
DWORD color_count(const BITMAPINFOHEADER& header) {
  if (header.biBitCount > kMaxIndexedDepth) return 0;
  const DWORD most = 1U << header.biBitCount;
  return header.biClrUsed == 0 ? most : std::min(header.biClrUsed, most);
}

/// Fills in the masks or the colour table. Returns the offset at which they end, or nothing when cut short.
std::optional<std::size_t> read_colors(std::string_view bytes, Dib::Format& format) {
  const BITMAPINFOHEADER& header = format.header;
  if (header.biCompression == BI_BITFIELDS) {
    // The masks follow the usual header, and the longer headers have them at the same place.
    constexpr std::size_t kMasksEnd = sizeof(BITMAPINFOHEADER) + kMaskBytes;
    if (bytes.size() < kMasksEnd) return std::nullopt;
    std::memcpy(format.colors.data(), bytes.data() + sizeof(BITMAPINFOHEADER), kMaskBytes);
    return std::max<std::size_t>(header.biSize, kMasksEnd);
  }
  const std::size_t entry = header.biSize == sizeof(BITMAPCOREHEADER) ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD);
  const std::size_t count = color_count(header);
  const std::size_t end = header.biSize + count * entry;
  if (bytes.size() < end) return std::nullopt;
  for (std::size_t i = 0; i < count; ++i) {
    std::memcpy(&format.colors[i], bytes.data() + header.biSize + i * entry, sizeof(RGBTRIPLE));
  }
  return end;
}

/// `bytes` begin with the header. The pixels follow the colours, or stand at `pixel_offset` if that is later.
std::optional<Dib> parse(std::string_view bytes, std::size_t pixel_offset) {
  const auto header = read_header(bytes);
  if (!header || !is_sound(*header)) return std::nullopt;
  Dib dib{.format = {.header = *header}};
  const auto colors_end = read_colors(bytes, dib.format);
  if (!colors_end) return std::nullopt;

  const std::size_t start = std::max(*colors_end, pixel_offset);
  const std::size_t size = pixel_bytes(*header);
  if (size == 0 || start > bytes.size() || size > bytes.size() - start) return std::nullopt;
  const std::string_view pixels = bytes.substr(start, size);
  dib.bits.assign(pixels.begin(), pixels.end());
  dib.format.header.biSize = sizeof(BITMAPINFOHEADER);
  dib.format.header.biSizeImage = static_cast<DWORD>(size);
  dib.format.header.biClrUsed = color_count(*header);
  return dib;
}

}  // namespace

std::optional<Dib> parse_bitmap_file(std::string_view bytes) {
  const auto file = read_record<BITMAPFILEHEADER>(bytes);
  if (!file || file->bfType != kFileSignature) return std::nullopt;
  constexpr std::size_t kHeaderSize = sizeof(BITMAPFILEHEADER);
  return parse(bytes.substr(kHeaderSize), std::max<std::size_t>(file->bfOffBits, kHeaderSize) - kHeaderSize);
}

std::optional<Dib> parse_bitmap_resource(std::string_view bytes) { return parse(bytes, 0); }

std::optional<Dib> DIBFROMBITMAP(HBITMAP hBitmap, WORD nBitCount) {
  BITMAP bitmap{};
  if (GetObjectA(hBitmap, sizeof bitmap, &bitmap) == 0) return std::nullopt;
  Dib dib{.format = {.header = {sizeof(BITMAPINFOHEADER), bitmap.bmWidth, bitmap.bmHeight, 1, nBitCount}}};
  if (!is_sound(dib.format.header)) return std::nullopt;
  dib.bits.resize(pixel_bytes(dib.format.header));
  const WindowDC screen(nullptr);
  const int rows = GetDIBits(screen.get(), hBitmap, 0, static_cast<UINT>(bitmap.bmHeight), dib.bits.data(),
                             reinterpret_cast<BITMAPINFO*>(&dib.format), DIB_RGB_COLORS);
  if (rows != bitmap.bmHeight) return std::nullopt;
  return dib;
}

OwnedPalette DIBPALETTE(const Dib& dib) {
  const DWORD count = color_count(dib.format.header);
  if (count == 0) return nullptr;
  // A LOGPALETTE with room for every entry.
  struct {
    WORD version = 0x300;
    WORD count = 0;
    std::array<PALETTEENTRY, 256> entries{};
  } palette{.count = static_cast<WORD>(count)};
  std::ranges::transform(dib.format.colors, palette.entries.begin(), [](const RGBQUAD& color) {
    return PALETTEENTRY{color.rgbRed, color.rgbGreen, color.rgbBlue, 0};
  });
  return OwnedPalette(CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette)));
}

void DIBDRAW(HDC hDC, const Dib& dib, HPALETTE hPalette, int nRow, int nCol, int nWidth, int nHeight,
             DWORD nRaster) {
  const bool stretched = nWidth != 0 && nHeight != 0;
  const StretchSettings settings(hDC, hPalette);
  StretchDIBits(hDC, nCol, nRow, stretched ? nWidth : dib.width(), stretched ? nHeight : dib.height(), 0, 0,
                dib.width(), dib.height(), dib.bits.data(), dib.info(), DIB_RGB_COLORS,
                stretched && nRaster != 0 ? nRaster : SRCCOPY);
}

// A metafile does not tell its previous settings, but it does record saving and restoring them.
StretchSettings::StretchSettings(HDC dc, HPALETTE palette) : dc_(dc) {
  SaveDC(dc_);
  SetStretchBltMode(dc_, COLORONCOLOR);
  if (palette == nullptr) return;
  SelectPalette(dc_, palette, FALSE);
  RealizePalette(dc_);
}

StretchSettings::~StretchSettings() { RestoreDC(dc_, -1); }

}  // namespace voltarix
