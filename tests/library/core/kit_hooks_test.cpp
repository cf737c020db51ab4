/*
 * Checks the functions that the library plugs into the window kit, for reading pictures and for
 * asking about keys.
 */
#include "library/core/kit_hooks.h"

#include <gtest/gtest.h>

#include "kit/bitmap_control.h"
#include "kit/hooks.h"
#include "runtime/scoped_value.h"
#include "tests/support/input.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/script.h"

namespace voltarix::test {
namespace {

TEST(KitHooks, ABitmapIsReadFromItsFileOrElseFromTheResources) {
  const ScratchFolder folder;
  // Puts the former hooks back at the end, so that later tests do not run with those installed
  // here.
  const ScopedValue hooks(kit_hooks());
  install_kit_hooks();
  TWindow window({.cTitle = "Prova"});
  EXPECT_EQ(NBMPWIDTH(WNDREADPALBMPEX(window, "PRINT").hBitmap.get()), 32);

  const std::string small = "Z:" VOLTARIX_SOURCE_DIR "/src/resources/pictures/ok.bmp";
  // The file is 16 pixels wide and the resource 32, so the width tells which was read.
  ASSERT_TRUE(CopyFileA(small.c_str(), "PRINT", TRUE) && CopyFileA(small.c_str(), "LOGO.PNG", TRUE));
  EXPECT_EQ(NBMPWIDTH(WNDREADPALBMPEX(window, "PRINT").hBitmap.get()), 16);
  EXPECT_EQ(TBitmap::New(window, {.cBmpFile = "LOGO.PNG"}).nWidth(), 16);
}

TEST(KitHooks, AKeyIsDownOnlyUntilItIsReleased) {
  key_down(VK_SHIFT);
  // The simulated key takes effect only after a while, so the state is polled.
  EXPECT_TRUE(pump_until([] { return GETASYNCKEYSTATE(VK_SHIFT); }));
  key_up(VK_SHIFT);
  EXPECT_TRUE(pump_until([] { return !GETASYNCKEYSTATE(VK_SHIFT); }));
}

}  // namespace
}  // namespace voltarix::test
