#include "runtime/number.h"

#include <gtest/gtest.h>

#include <limits>

namespace voltarix {
namespace {

TEST(Number, RoundsHalvesAwayFromZeroAsWrittenInDecimal) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {0.5, 0, "1"},
      {1.005, 2, "1.01"},
      {1.1 * 1.15, 2, "1.27"},
      {4.35 * 100, 0, "435"},
      {999.995, 2, "1000.00"},
      {0.005, 2, "0.01"},
      {0.0005, 2, "0.00"},
      {-0.004, 2, "0.00"},
      {0.1, 18, "0.100000000000000000"},
      {12'345'678'901'234.56, 2, "12345678901234.56"},
      {9'007'199'254'740'991.0, 0, "9007199254740991"},
      {1e20, 1, "100000000000000000000.0"},
  };
  for (const auto& [value, decimals, text] : cases) EXPECT_EQ(decimal_text(value, decimals), text);
  EXPECT_EQ(ROUND(2.675, 2), 2.68);
  EXPECT_EQ(ROUND(-1250, -2), -1300);
}

TEST(Number, FillsItsWidthOrShowsAsterisks) {
  EXPECT_EQ(STR(-12.345, 8, 2), "  -12.35");
  EXPECT_EQ(STR(42, 0), "        42");
  EXPECT_EQ(STR(999.5, 3), "***");
  EXPECT_EQ(STR(-100, 3), "***");
  EXPECT_EQ(STR(std::numeric_limits<double>::infinity(), 4), "****");
  EXPECT_EQ(STRZERO(7, 3), "007");
  EXPECT_EQ(STRZERO(-7.5, 6, 1), "-007.5");
}

TEST(Number, HasTheWidthOfItsFieldOrTheUsualOne) {
  EXPECT_EQ(STR(Number{.value = 5, .width = 7, .decimals = 2}), "   5.00");
  EXPECT_EQ(STR(Number{.value = 9'999'999'999}), "9999999999");
  EXPECT_EQ(STR(Number{.value = -999'999'999}), "-999999999");
  EXPECT_EQ(STR(Number{.value = 1e10}), "         10000000000");
  EXPECT_EQ(STR(Number{.value = -1e9}), "         -1000000000");
}

TEST(Number, IsReadFromTheStartOfAText) {
  const std::pair<const char*, double> cases[] = {
      {"  -12.50 kg", -12.5},
      {"+.5", 0.5},
      {"7.", 7},
      {"1,5", 1},
      {"1e3", 1},
      {"1 2", 1},
      {"", 0},
      {"-", 0},
      {"x1", 0},
      {"nan", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(VAL(text), value) << text;
  EXPECT_EQ(STR(parse_number("1.250")), "         1.250");
}

TEST(Number, BeyondTheRangeOfADoubleIsInfiniteAndBelowItZero) {
  const double infinity = std::numeric_limits<double>::infinity();
  const std::string largest = STR(std::numeric_limits<double>::max(), 400);
  const std::pair<std::string, double> cases[] = {
      {"1" + std::string(400, '0'), infinity}, {" -" + std::string(400, '9') + ".5", -infinity},
      {"2" + std::string(308, '0'), infinity}, {largest, std::numeric_limits<double>::max()},
      {"0." + std::string(400, '0') + "1", 0}, {std::string(400, '0') + "7", 7},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(VAL(text), value) << text.substr(0, 20);
}

}  // namespace
}  // namespace voltarix
