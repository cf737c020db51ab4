/*
 * Checks reading, drawing and alpha blending of bitmaps against small pictures written as text,
 * one letter per pixel. The file tests assemble BMP bytes from words(), header() and
 * bitmap_file(), then feed them to the reader whole, cut short or damaged. The drawing tests paint
 * on a small canvas and compare its sketch, and the alpha tests repeat the painting on a metafile
 * and a printer, where blending takes place against white.
 */
#include "kit/bitmaps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "tests/support/canvas.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/spooler.h"

namespace voltarix::test {
namespace {

using namespace std::string_literals;

// Copies the values as they lie in memory, lowest byte first, which is the byte order of a BMP
// file. 0xFF0000 becomes 00 00 FF 00: blue 0, green 0, red 255 and a spare byte.
std::string words(std::initializer_list<std::uint32_t> values) {
  return {reinterpret_cast<const char*>(values.begin()), values.size() * sizeof(std::uint32_t)};
}

/// The usual header for 2 x `height` pixels.
std::string header(int height, WORD depth, DWORD compression = BI_RGB, DWORD colors = 0, DWORD data = 0) {
  // The fourth value packs two 16-bit fields, one plane in the low half and the depth in the high
  // half: depth 8 gives 0x00080001. A negative height means that the top row is stored first.
  return words({40, 2, static_cast<DWORD>(height), 1U | (depth << 16U), compression, data, 0, 0, colors, 0});
}

std::string bitmap_file(const std::string& format, const std::string& pixels) {
  // "BM" and three words make 14 bytes, and the last word is the offset of the pixels: with a
  // 40-byte header and two colours it is 14 + 48 = 62. The file size field stays 0, so the reader
  // must not depend on it.
  return "BM" + words({0, 0, static_cast<DWORD>(14 + format.size())}) + format + pixels;
}

const std::string kRedBlue = words({0xFF0000, 0x0000FF});
// Mirroring it either way gives a different picture, so a wrong row order is noticed. Rows are
// normally stored bottom first: in the 1-bit layout 0x80 is the pixels 1, 0, blue and red, the
// lower row, and 0x40 is the upper one.
const Sketch kPicture{"rb", "br"};

/// kPicture in every layout that a bitmap file can have.
const std::vector<std::pair<const char*, std::string>> kLayouts{
    {"24 bits", bitmap_file_of(kPicture)},
    {"1 bit", bitmap_file(header(2, 1) + kRedBlue, words({0x80, 0x40}))},
    {"4 bits, short table", bitmap_file(header(2, 4, BI_RGB, 2) + kRedBlue, words({0x10, 0x01}))},
    {"top row first", bitmap_file(header(-2, 32), words({0xFF0000, 0xFF, 0xFF, 0xFF0000}))},
    {"masks", bitmap_file(header(2, 16, BI_BITFIELDS) + words({0xF800, 0x7E0, 0x1F}),
                          words({0xF800'001F, 0x1F'F800}))},
    {"run lengths", bitmap_file(header(2, 8, BI_RLE8, 2, 12) + kRedBlue, "\1\1\1\0\0\0\1\0\1\1\0\1"s)},
    {"gap before the pixels", bitmap_file(header(2, 1) + kRedBlue + "gap", words({0x80, 0x40}))},
    {"short header", bitmap_file(words({12, 0x2'0002, 0x1'0001}) + "\0\0\xFF\xFF\0\0"s, words({0x80, 0x40}))},
    {"long header", bitmap_file(words({108}) + header(2, 1).substr(4) + std::string(68, '\0') + kRedBlue,
                                words({0x80, 0x40}))},
};

class BitmapFile : public testing::Test {
 protected:
  static OwnedBitmap Read(const std::string& bytes) {
    put_file("PICTURE.BMP", bytes);
    return READBITMAP("PICTURE.BMP");
  }

  ScratchFolder folder_;
};

TEST_F(BitmapFile, IsReadInEveryLayout) {
  for (const auto& [layout, bytes] : kLayouts) EXPECT_EQ(sketch_of(Read(bytes).get()), kPicture) << layout;
}

TEST_F(BitmapFile, IsRefusedWhereverItIsCutShort) {
  for (const auto& [layout, bytes] : kLayouts) {
    // Tries each length from 0 up to one byte less than the whole, in memory rather than through
    // thousands of files. The full length is left out because it is valid.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
      EXPECT_FALSE(parse_bitmap_file(bytes.substr(0, size))) << layout << ", " << size << " bytes";
    }
  }
  EXPECT_FALSE(Read(""));
  EXPECT_FALSE(READBITMAP("MISSING.BMP"));
}

TEST_F(BitmapFile, IsRefusedWhenItsHeaderLies) {
  const std::string good = bitmap_file_of(kPicture);
  // Overwrites four bytes per value in a copy, so the length stays the same and only the header is
  // untrue. Offset 10 holds the pixel offset, 14 the header size, 18 the width, 22 the height, 26
  // planes and depth, 30 the compression.
  const auto with = [&good](std::size_t offset, std::initializer_list<std::uint32_t> values) {
    return std::string(good).replace(offset, 4 * values.size(), words(values));
  };
  // In the wrapping case a row of 0x40000000 pixels at 24 bits needs 6 x 2^32 bits, which is 0 in
  // 32-bit arithmetic, and the height 0x80000000 has no positive counterpart in an int. The
  // run-length case claims billions of pixels for two bytes of data, as compressed data does not
  // have to match the picture's size.
  const std::pair<const char*, std::string> cases[] = {
      {"signature", "XX" + good.substr(2)},
      {"pixels beyond the end", with(10, {0xFFFF'FFF0})},
      {"header size", with(14, {0xFFFF'FFFF})},
      {"no width", with(18, {0})},
      {"negative width", with(18, {0xFFFF'FFFE})},
      {"a size that wraps around", with(18, {0x4000'0000, 0x8000'0000})},
      {"more rows than bytes", with(22, {3})},
      {"depth", with(26, {1 | (7 << 16)})},
      {"compression", with(30, {BI_JPEG})},
      {"enormous run-length picture", bitmap_file(header(0x7FFF'FFFF, 8, BI_RLE8, 2, 2) + kRedBlue, "\0\1"s)},
  };
  for (const auto& [fault, bytes] : cases) EXPECT_FALSE(Read(bytes)) << fault;
}

TEST_F(BitmapFile, RandomDamageDoesNotCrash) {
  // The fixed seed repeats the same damage in each run, so the round number in a failure is enough
  // to reproduce it.
  std::mt19937 random(1);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = kLayouts[round % kLayouts.size()].second;
    bytes[random() % bytes.size()] = static_cast<char>(random());
    const auto dib = parse_bitmap_file(bytes);
    // Refusal is a valid outcome, and so is acceptance, since a changed colour byte still leaves a
    // proper picture. What is accepted must either give no bitmap or one of the stated height.
    if (!dib) continue;
    const OwnedBitmap bitmap = screen_bitmap(*dib->info(), dib->bits.data());
    ASSERT_TRUE(!bitmap || NBMPHEIGHT(bitmap.get()) == dib->height()) << "round " << round;
  }
}

TEST_F(BitmapFile, HasAPaletteOnlyWithAColourTable) {
  // Relies on the order of kLayouts: entry 1 is the 1-bit file with two colours, entry 0 the
  // 24-bit file without a table.
  put_file("TABLE.BMP", kLayouts[1].second);
  put_file("TRUE.BMP", kLayouts[0].second);
  std::array<PALETTEENTRY, 3> entries{};
  // Three entries are requested so that a palette with more than two would be noticed.
  ASSERT_EQ(GetPaletteEntries(PALBMPREAD("TABLE.BMP").hPalette.get(), 0, 3, entries.data()), 2U);
  EXPECT_EQ(RGB(entries[0].peRed, entries[0].peGreen, entries[0].peBlue), kRed);
  EXPECT_FALSE(PALBMPREAD("TRUE.BMP").hPalette);
}

TEST(BitmapDrawing, PlacesAndStretches) {
  const OwnedBitmap bitmap = bitmap_of({"rb"});
  const auto dib = DIBFROMBITMAP(bitmap.get());
  ASSERT_TRUE(dib);
  const Canvas canvas(6, 6);
  DRAWBITMAP(canvas.dc(), bitmap.get(), 0, 1);
  PALBMPDRAW(canvas.dc(), 1, 2, bitmap.get(), nullptr, 4, 2);
  // Unlike its neighbours, TRANSBMP takes x before y: 0, 3 is column 0 of row 3. The corner
  // colour, red, is left out, so only the blue half appears.
  TRANSBMP(canvas.dc(), bitmap.get(), corner_color(bitmap.get()), 0, 3, 4, 1);
  DIBDRAW(canvas.dc(), *dib, nullptr, 4, 1, 4, 0, NOTSRCCOPY);  // Without both sizes: a plain copy.
  DIBDRAW(canvas.dc(), *dib, nullptr, 5, 0, 6, 1);
  // Inverts over the middle of the row just drawn, rrrbbb. Red meets red and blue meets blue, and
  // equal colours cancel to black: rr##bb.
  DIBDRAW(canvas.dc(), *dib, nullptr, 5, 2, 2, 1, SRCINVERT);
  EXPECT_EQ(canvas.sketch(), (Sketch{".rb...", "..rrbb", "..rrbb", "..bb..", ".rb...", "rr##bb"}));
}

TEST(BitmapDrawing, ShrinkingKeepsTheColours) {
  const Canvas canvas(1, 1);
  PALBMPDRAW(canvas.dc(), 0, 0, bitmap_of({"rb", "rb"}).get(), nullptr, 1, 1);
  // The single pixel must be one of the original colours. The mode BLACKONWHITE would combine the
  // dropped pixels with AND, and red AND blue is black.
  EXPECT_TRUE(canvas.at(0, 0) == kRed || canvas.at(0, 0) == kBlue);
  EXPECT_EQ(GetStretchBltMode(canvas.dc()), BLACKONWHITE) << "the caller's mode is put back";
}

TEST(BitmapDrawing, NoBitmapDrawsAndGivesNothing) {
  const Canvas canvas(1, 1);
  DRAWBITMAP(canvas.dc(), nullptr, 0, 0);
  TRANSBMP(canvas.dc(), nullptr, kRed, 0, 0, 1, 1);
  ABPAINT(canvas.dc(), 0, 0, nullptr);
  EXPECT_EQ(canvas.at(0, 0), kWhite);
  EXPECT_EQ(NBMPWIDTH(nullptr), 0);
  EXPECT_FALSE(HASALPHA(nullptr));
  EXPECT_FALSE(RESIZEBMP(nullptr, 1, 1));
  EXPECT_FALSE(DIBFROMBITMAP(nullptr));
}

/// Clear green, half-covering red and solid blue.
OwnedBitmap translucent(int width, int height) {
  // The clear pixel still carries green, so a drawing that ignored alpha would show it.
  return RESIZEBMP(bitmap_of_argb({0x00'00FF00, 0x80'FF0000, 0xFF'0000FF}).get(), width, height);
}

void expect_blended_on_white(COLORREF clear, COLORREF half, COLORREF solid) {
  EXPECT_EQ(clear, kWhite);
  // Even the solid pixel is not drawn at full strength: the expected values correspond to a
  // further factor of 220/255. Blue leaves 255 - 220 = 35 of the white, and half-covering red adds
  // about 110 and leaves 145.
  EXPECT_LE(color_distance(half, RGB(255, 145, 145)), 2);
  EXPECT_LE(color_distance(solid, RGB(35, 35, 255)), 2);
}

TEST(Alpha, IsFoundAndSurvivesResizing) {
  EXPECT_FALSE(HASALPHA(bitmap_of({"r."}).get()));
  // Alpha that is zero throughout counts as no alpha at all, while a single pixel with alpha 1 is
  // enough to have it.
  EXPECT_FALSE(HASALPHA(bitmap_of_argb({0x00'FFFFFF}).get()));
  EXPECT_TRUE(HASALPHA(bitmap_of_argb({0, 0x01'000000}).get()));
  EXPECT_TRUE(HASALPHA(translucent(30, 7).get()));
  EXPECT_FALSE(translucent(0, 7));
}

TEST(Alpha, BlendsWithWhatIsUnderneath) {
  const Canvas canvas(7, 3, kBlack);
  // ABPAINT takes x before y. Six pixels from column 1 of row 2 give two clear, two red and two
  // blue, so columns 1 and 2 stay black. The blended colours have no letter of their own and
  // appear as question marks.
  ABPAINT(canvas.dc(), 1, 2, translucent(6, 1).get());
  EXPECT_EQ(canvas.sketch(), (Sketch{"#######", "#######", "###????"}));
  EXPECT_LE(color_distance(canvas.at(2, 3), RGB(110, 0, 0)), 2);
  EXPECT_LE(color_distance(canvas.at(2, 6), RGB(0, 0, 220)), 2);
}

TEST(Alpha, ReachesAMetafileBlendedOnWhite) {
  HDC recorder = CreateMetaFileA(nullptr);
  ABPAINT(recorder, 2, 1, translucent(3, 1).get());
  // CloseMetaFile ends the recording and uses up the device context, so only the metafile is left
  // to be deleted.
  const Owned<HMETAFILE, DeleteMetaFile> metafile(CloseMetaFile(recorder));
  const Canvas canvas(5, 2);
  ASSERT_TRUE(PlayMetaFile(canvas.dc(), metafile.get()));
  expect_blended_on_white(canvas.at(1, 2), canvas.at(1, 3), canvas.at(1, 4));
}

TEST(Alpha, ReachesAPrinterBlendedOnWhite) {
  Spooler spooler;
  const OwnedDC printer(CreateDCA(nullptr, kPrinter600, nullptr, nullptr));
  const DOCINFOA document{sizeof document, "Alpha"};
  ASSERT_GT(StartDocA(printer.get(), &document), 0);
  StartPage(printer.get());
  ABPAINT(printer.get(), 200, 100, translucent(60, 20).get());
  EndPage(printer.get());
  EndDoc(printer.get());
  // The area is given as top, left, bottom, right. Each colour is 20 pixels wide from column 200
  // on, so columns 210, 230 and 250 lie in the middle of the three, away from their edges.
  const PagePixels paper = spooler.next_job().pixels(1, {100, 200, 120, 260});
  expect_blended_on_white(paper.at(110, 210), paper.at(110, 230), paper.at(110, 250));
}

}  // namespace
}  // namespace voltarix::test
