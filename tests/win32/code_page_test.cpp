/*
 * Pins the edges of the bytes that mark a text as OEM, and that a marked text is converted as a
 * whole, past an embedded NUL.
 */
#include "win32/code_page.h"

#include <gtest/gtest.h>

namespace voltarix::test {
namespace {

TEST(CodePage, OnlyTheOemLettersMarkATextAsOem) {
  EXPECT_FALSE(ISOEM("\x80"));
  EXPECT_TRUE(ISOEM("\x81"));
  EXPECT_TRUE(ISOEM("\xa8"));
  EXPECT_FALSE(ISOEM("\xa9"));
}

TEST(CodePage, AnOemTextIsConvertedWholeAndAWindowsTextKept) {
  EXPECT_EQ(to_windows_text(std::string("citt\x85\0n\xf8", 8)), std::string("città\0n°", 8));
  EXPECT_EQ(to_windows_text("città n°"), "città n°");
}

}  // namespace
}  // namespace voltarix::test
