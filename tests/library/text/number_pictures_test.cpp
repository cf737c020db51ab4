/*
 * Fixes the exact text, width included, of the number pictures: dots group thousands and a comma
 * precedes the decimals.
 */
#include "library/text/number_pictures.h"

#include <gtest/gtest.h>

namespace voltarix {
namespace {

// The second argument counts digits and the dots come on top: the default of 10 makes 13
// characters.
TEST(NumberPictures, GroupWholeNumbers) {
  EXPECT_EQ(NSTR(1'234'567), "    1.234.567");
  EXPECT_EQ(NSTR(1234.6), "        1.235");
  EXPECT_EQ(NSTR(-123, 4), " -123");
  EXPECT_EQ(NSTR(0, 3), "  0");
  EXPECT_EQ(ZSTR(0), "             ");
  EXPECT_EQ(ZSTR(-5, 2), "-5");
}

TEST(NumberPictures, ShowTwoDecimals) {
  EXPECT_EQ(ENSTR(1234.5), "     1.234,50");
  // The count includes both decimals. 1.005 is stored slightly below its written value and must
  // still round up.
  EXPECT_EQ(ENSTR(-1.005, 4), "-1,01");
  EXPECT_EQ(ENSTR(0, 4), " 0,00");
  EXPECT_EQ(EZSTR(0, 4), "     ");
  EXPECT_EQ(EZSTR(0.5, 4), " 0,50");
}

TEST(NumberPictures, KeepAColumnForTheSign) {
  EXPECT_EQ(SSTR(-1234), "        1.234-");
  EXPECT_EQ(SSTR(-999, 3), "999-");
  EXPECT_EQ(SSTR(0, 3), "    ");
  EXPECT_EQ(SSTR(0, 3, true), "  0 ");
  EXPECT_EQ(ESSTR(-1234.5, 6), "1.234,50-");
  EXPECT_EQ(ESSTR(0), "              ");
  EXPECT_EQ(ESSTR(0, 3, true), "0,00 ");
}

TEST(NumberPictures, TakeTheirWidthFromTheValue) {
  // Twelve columns less the point and two decimals leave nine whole digits, with two dots 11
  // characters, plus one for SSTR's sign.
  const Number field{.value = -1234.5, .width = 12, .decimals = 2};
  EXPECT_EQ(ENSTR(field), "     -1.234,50");
  EXPECT_EQ(SSTR(field), "      1.235-");
  EXPECT_EQ(NSTR(1e10), "*************");
  EXPECT_EQ(ENSTR(1e10), "     10.000.000.000,00");
}

TEST(NumberPictures, LimitTheCountOfDigits) {
  EXPECT_EQ(NSTR(1, 20), NSTR(1, 10));
  EXPECT_EQ(NSTR(999'999'999'999'999, 16), "999.999.999.999.999");
  EXPECT_EQ(ENSTR(1, 20), ENSTR(1, 17));
  EXPECT_EQ(NSTR(7, 0), "7");
  EXPECT_EQ(ENSTR(7, -1), "7,00");
  // Four digits and a dot give five columns, but "-1.234" needs six.
  EXPECT_EQ(NSTR(-1234, 4), "*****");
  EXPECT_EQ(ENSTR(12'345, 6), "*****,**");
}

}  // namespace
}  // namespace voltarix
