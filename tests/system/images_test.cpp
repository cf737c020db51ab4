/*
 * Loads and saves pictures through the image routines and compares the pixels as small sketches,
 * with one character for each pixel. Most tests run in this process and unload FreeImage
 * afterwards, so that each starts without it. The last two copy image_probe.exe into the scratch
 * folder and read its report, because they depend on where the library lies when a program starts.
 */
#include "system/images.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kit/bitmaps.h"
#include "tests/support/canvas.h"
#include "tests/support/child_process.h"
#include "tests/support/folder_link.h"
#include "tests/support/scratch_folder.h"

namespace voltarix::test {
namespace {

// FreeImage's format numbers.
constexpr int kBmp = 0;
constexpr int kJpeg = 2;
constexpr int kPng = 13;

const Sketch kPalettePicture{"rgb", "##r"};

std::string sample(const std::string& name) {
  return "Z:" VOLTARIX_SOURCE_DIR "/tests/system/images/" + name;
}

// Only asks: GetModuleHandleA neither loads the library nor adds a reference to it.
bool library_is_loaded() { return GetModuleHandleA("freeimage.dll") != nullptr; }

class Images : public testing::Test {
 protected:
  // Runs before folder_ is destroyed and leaves the next test with no library loaded.
  ~Images() override { EXITFREEIMG(); }

  ScratchFolder folder_;
};

TEST_F(Images, PalettesAndAlphaValuesArrive) {
  const OwnedBitmap opaque = LOADIMG(sample("palette.png"));
  EXPECT_EQ(sketch_of(opaque.get()), kPalettePicture);
  EXPECT_FALSE(HASALPHA(opaque.get()));

  const Canvas canvas(2, 1);
  // The temporary bitmap lives until the end of this statement, so its handle stays valid during
  // the painting. On white, a full red of opacity 220 out of 255 leaves 255 - 220 = 35 of green
  // and blue.
  ABPAINT(canvas.dc(), 0, 0, LOADIMG(sample("alpha.png")).get());
  EXPECT_EQ(canvas.at(0, 0), kWhite);
  EXPECT_LE(color_distance(canvas.at(0, 1), RGB(255, 35, 35)), 2);
}

TEST_F(Images, SixteenBitsAreReadAsColoursOnlyWhereTheyAreColours) {
  EXPECT_FALSE(LOADIMG(sample("grey16.png")));
  EXPECT_EQ(sketch_of(LOADIMG(sample("colors16.bmp")).get()), (Sketch{"rgb#"}));
}

TEST_F(Images, NamesMayHoldAccentedLetters) {
  std::filesystem::create_directory(L"Società");
  // SAVEIMG returns an optional, empty when there is no library. Comparing with true therefore
  // rejects both that and a failed save.
  ASSERT_EQ(SAVEIMG(sample("palette.png"), "Società\\caffè.png", kPng), true);
  ASSERT_EQ(SAVEIMG("Società\\caffè.png", "Società\\CITTÀ.BMP", kBmp), true);
  EXPECT_TRUE(std::filesystem::exists(L"Società\\caffè.png"));
  for (const char* name : {"Società\\caffè.png", "SOCIETÀ\\CAFFÈ.PNG", "Società\\CITTÀ.BMP"}) {
    EXPECT_EQ(sketch_of(LOADIMG(name).get()), kPalettePicture) << name;
  }
}

TEST_F(Images, OnlyAnExtensionThatBeginsWithCapitalBmpSparesTheLibrary) {
  // Every file holds the same BMP bytes, so only the name decides. B.BMPX still begins with BMP,
  // c.bmp is in lower case, the last extension of D.BMP.DIB is DIB, and BMP has none at all.
  const std::pair<const char*, bool> cases[] = {
      {"A.BMP", false}, {"B.BMPX", false}, {"c.bmp", true}, {"D.BMP.DIB", true}, {"BMP", true}};
  for (const auto& [name, needs_library] : cases) {
    put_file(name, bitmap_file_of(kPalettePicture));
    EXPECT_EQ(sketch_of(LOADIMG(name).get()), kPalettePicture) << name;
    EXPECT_EQ(library_is_loaded(), needs_library) << name;
    EXITFREEIMG();
  }
}

TEST_F(Images, OneReleaseUndoesAnyNumberOfUses) {
  ASSERT_TRUE(LOADIMG(sample("alpha.png")));
  ASSERT_TRUE(LOADIMG(sample("alpha.png")));
  EXITFREEIMG();
  EXPECT_FALSE(library_is_loaded());
}

TEST_F(Images, AreSavedWith24BitsInTheFormatAskedFor) {
  ASSERT_EQ(SAVEIMG(sample("palette.png"), "COPY.BMP", kBmp), true);
  const auto copy = parse_bitmap_file(file_bytes("COPY.BMP"));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->format.header.biBitCount, 24);
  EXPECT_EQ(sketch_of(LOADIMG("COPY.BMP").get()), kPalettePicture);

  put_file("BLUE.BMP", bitmap_file_of({"bb", "bb"}));
  const std::string photo = folder_.path() + "\\photo.jpg";
  ASSERT_EQ(SAVEIMG("BLUE.BMP", photo, kJpeg), true);
  // A JFIF file has its marker and length fields in the first six bytes and this tag after them.
  EXPECT_EQ(file_bytes(photo).substr(6, 4), "JFIF");
  EXPECT_LE(color_distance(corner_color(LOADIMG(photo).get()), kBlue), 4);
}

TEST_F(Images, AnUnreadableFileGivesNothingAndLeavesTheTargetAlone) {
  put_file("text.png", "This is no picture.");
  // 50 bytes keep the PNG signature and header, 33 bytes together, and cut what follows, so the
  // file is recognised before it fails.
  put_file("cut.png", file_bytes(sample("palette.png")).substr(0, 50));
  put_file("CUT.BMP", bitmap_file_of(kPalettePicture).substr(0, 20));
  put_file("target.png", "kept");
  for (const char* name : {"missing.png", "nowhere\\missing.png", "text.png", "cut.png", "CUT.BMP", ""}) {
    EXPECT_FALSE(LOADIMG(name)) << name;
    EXPECT_EQ(SAVEIMG(name, "target.png", kPng), false) << name;
  }
  EXPECT_EQ(file_bytes("target.png"), "kept");
}

TEST_F(Images, AnUnwritableTargetIsReported) {
  EXPECT_EQ(SAVEIMG(sample("palette.png"), "nowhere\\copy.png", kPng), false);
  EXPECT_EQ(SAVEIMG(sample("palette.png"), "copy.png", 999), false);
  EXPECT_FALSE(std::filesystem::exists("copy.png"));
}

TEST_F(Images, NoImageIsSavedThroughALink) {
  const LinkTarget target("OUTSIDE\\LOGO.PNG");
  make_file_link("LOGO.PNG", target.path());
  make_dangling_link("NEW.PNG", "OUTSIDE\\MISSING.PNG");
  EXPECT_EQ(SAVEIMG(sample("palette.png"), "LOGO.PNG", kPng), false);
  EXPECT_EQ(SAVEIMG(sample("palette.png"), "NEW.PNG", kPng), false);
  EXPECT_EQ(target.state(), target.first);
  EXPECT_FALSE(std::filesystem::exists("OUTSIDE\\MISSING.PNG"));
}

TEST_F(Images, NoImageIsSavedThroughALinkPutInPlaceMeanwhile) {
  const LinkTarget target("OUTSIDE\\LOGO.PNG");
  int saved = 0;
  {
    // The link and the ordinary file change places during the saves, and many attempts give the
    // swap a chance to fall between a check and the write. The block ends the swapping before the
    // target is examined.
    const LinkSwapper swapper("SWAPPED.PNG", target.path(), "an old logo");
    for (int attempt = 0; attempt < 300; ++attempt) {
      saved += SAVEIMG(sample("palette.png"), "SWAPPED.PNG", kPng) == true ? 1 : 0;
    }
  }
  EXPECT_EQ(target.state(), target.first);
  // Whenever the ordinary file stood there when it was looked at.
  EXPECT_GT(saved, 0);
}

TEST_F(Images, AMissingLibraryIsReportedAndLookedForAgain) {
  // Here the probe's own folder is also the current one, so the renamed library is found on the
  // second try. A failed first search must not be remembered.
  std::filesystem::copy_file(built_program("image_probe.exe"), "probe.exe");
  std::filesystem::copy_file(built_program("freeimage.dll"), "later.dll");
  std::filesystem::copy_file(sample("palette.png"), "source.png");
  ASSERT_EQ(ChildProcess(folder_.path() + "\\probe.exe").wait(), 0U);
  EXPECT_EQ(file_bytes("report.txt"), "no bitmap, no library; bitmap, saved; ");
}

TEST_F(Images, TheLibraryIsNeverTakenFromTheCurrentFolder) {
  // The program in a folder of its own and a data folder current, as one who opens shared data runs it.
  std::filesystem::create_directory("PROGRAM");
  std::filesystem::copy_file(built_program("image_probe.exe"), "PROGRAM\\probe.exe");
  std::filesystem::copy_file(built_program("freeimage.dll"), "later.dll");
  std::filesystem::copy_file(sample("palette.png"), "source.png");
  // The probe renames the library in the current folder, which is not its own, so the second try
  // must fail like the first.
  ASSERT_EQ(ChildProcess(folder_.path() + "\\PROGRAM\\probe.exe").wait(), 0U);
  EXPECT_EQ(file_bytes("report.txt"), "no bitmap, no library; no bitmap, no library; ");
}

}  // namespace
}  // namespace voltarix::test
