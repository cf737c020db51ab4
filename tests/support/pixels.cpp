/*
 * Copies a window's pixels from the screen into a Capture and can write them as a PNG file without
 * an image library. Both capture functions work out a rectangle in screen coordinates and leave
 * the copying to capture_area. For a screenshot, png_rows packs the pixels into a zlib stream and
 * png_chunk frames each part with its length and checksum.
 */
#include "tests/support/pixels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "win32/handles.h"

namespace voltarix::test {
namespace {

Capture capture_area(HWND window, const RECT& on_screen) {
  HWND root = GetAncestor(window, GA_ROOT);
  RedrawWindow(root, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT frame{};
  GetWindowRect(root, &frame);

  Capture result{.width = on_screen.right - on_screen.left, .height = on_screen.bottom - on_screen.top};
  result.pixels.resize(static_cast<std::size_t>(result.width) * result.height);
  // This DC covers the whole root window with its frame, so screen positions are taken relative to
  // the frame: an area at 108 in a window at 100 is read from 8.
  HDC source = GetWindowDC(root);
  const OwnedBitmap image(CreateCompatibleBitmap(source, result.width, result.height));
  const OwnedDC memory(CreateCompatibleDC(source));
  {
    // The inner scope ends the selection before GetDIBits, which requires that the bitmap is not
    // selected into a DC.
    const SelectedObject selected(memory.get(), image.get());
    BitBlt(memory.get(), 0, 0, result.width, result.height, source, on_screen.left - frame.left,
           on_screen.top - frame.top, SRCCOPY);
  }
  ReleaseDC(root, source);

  // The negative height asks for rows from the top down, the order in which at() indexes them. At
  // 32 bits a pixel, rows need no padding.
  BITMAPINFO format{.bmiHeader = {sizeof(BITMAPINFOHEADER), result.width, -result.height, 1, 32, BI_RGB}};
  GetDIBits(memory.get(), image.get(), 0, result.height, result.pixels.data(), &format, DIB_RGB_COLORS);
  // A bitmap holds blue where a COLORREF holds red.
  for (COLORREF& pixel : result.pixels) pixel = RGB(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel));
  return result;
}

std::string big_endian(std::uint32_t number) {
  return {static_cast<char>(number >> 24), static_cast<char>(number >> 16), static_cast<char>(number >> 8),
          static_cast<char>(number)};
}

// The checksum covers type and data but not the length. With empty data, as for IEND, the chunk is
// 12 bytes long.
std::string png_chunk(const std::string& type, const std::string& data) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const unsigned char byte : type + data) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320 : 0);
  }
  return big_endian(data.size()) + type + data + big_endian(~crc);
}

/// The rows as a zlib stream of one uncompressed block each.
std::string png_rows(const Capture& picture) {
  constexpr std::uint32_t kAdlerModulus = 65521;
  std::string stream = "\x78\x01";
  std::uint32_t low = 1;
  std::uint32_t high = 0;
  for (int y = 0; y < picture.height; ++y) {
    // Each row starts with a zero byte, the PNG filter type for unfiltered data.
    std::string row(1, '\0');
    for (int x = 0; x < picture.width; ++x) {
      const COLORREF pixel = picture.at(x, y);
      for (const BYTE part : {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)})
        row += static_cast<char>(part);
    }
    const std::size_t size = row.size();
    stream += static_cast<char>(y + 1 == picture.height);
    // The block's length and its complement, low byte first: 100 pixels make 301 bytes, written as
    // 2D 01 D2 FE. The length has 16 bits, so a row can be at most 21,844 pixels wide.
    for (const std::size_t part : {size, size >> 8, ~size, ~size >> 8}) stream += static_cast<char>(part);
    stream += row;
    // The Adler checksum runs over the row bytes alone, without the block headers.
    for (const unsigned char byte : row) {
      low = (low + byte) % kAdlerModulus;
      high = (high + low) % kAdlerModulus;
    }
  }
  return stream + big_endian(high << 16 | low);
}

}  // namespace

COLORREF Capture::at(int x, int y) const {
  if (x < 0 || x >= width || y < 0 || y >= height)
    throw std::out_of_range("The point lies outside the capture.");
  return pixels[y * width + x];
}

int Capture::count(COLORREF color) const { return static_cast<int>(std::ranges::count(pixels, color)); }

Capture capture(HWND window) {
  RECT area{};
  GetClientRect(window, &area);
  // Passing 2 converts the rectangle as two corner points, from client to screen coordinates.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
  return capture_area(window, area);
}

Capture capture_with_frame(HWND window) {
  RECT area{};
  GetWindowRect(window, &area);
  return capture_area(window, area);
}

void save_screenshot(HWND window, const std::string& name) {
  const char* folder = std::getenv("VOLTARIX_SCREENSHOTS");
  if (folder == nullptr) return;
  const Capture picture = capture_with_frame(window);
  const std::string true_color{8, 2, 0, 0, 0};
  std::ofstream("Z:" + std::string(folder) + "/" + name + ".png", std::ios::binary)
      << "\x89PNG\r\n\x1A\n"
      << png_chunk("IHDR", big_endian(picture.width) + big_endian(picture.height) + true_color)
      << png_chunk("IDAT", png_rows(picture)) << png_chunk("IEND", "");
}

}  // namespace voltarix::test
