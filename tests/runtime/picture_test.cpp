#include "runtime/picture.h"

#include <gtest/gtest.h>

#include <limits>

#include "runtime/settings.h"

namespace voltarix {
namespace {

struct Case {
  Value value;
  const char* picture;
  const char* text;
};

void expect_formats(std::initializer_list<Case> cases) {
  for (const auto& [value, picture, text] : cases) {
    EXPECT_EQ(TRANSFORM(value, picture), text) << display_text(value) << " with " << picture;
  }
}

TEST(Picture, PutsANumberIntoItsMask) {
  expect_formats({
      {1234.5, "999,999.99", "  1,234.50"},
      {1234.5, "@E 999,999.99", "  1.234,50"},
      {999.995, "9,999.99", "1,000.00"},
      {-123, "9,999", " -123"},
      {-12, "9,999", "  -12"},
      {-0.001, "9.99", "0.00"},
      {0.5, ".99", ".50"},
      {-0.5, "9.99", "-.50"},
      {12, "**,***.##", "****12.00"},
      {1234, "99-99 kg", "12-34 kg"},
      {Number{.value = 3.5, .width = 6, .decimals = 2}, "", "  3.50"},
      {3.5, "@E", "         3,50"},
      {7, "@9", "         7"},
  });
}

TEST(Picture, ShowsAsterisksForANumberThatDoesNotFit) {
  expect_formats({
      {10'000, "@E 9,999.99", "*****,**"},
      {-1000, "9,999", "*****"},
      {99.995, "99.99", "**.**"},
      {-1, "9", "*"},
      {std::numeric_limits<double>::quiet_NaN(), "99.9", "**.*"},
  });
}

TEST(Picture, AppliesTheNumberFunctions) {
  expect_formats({
      {0, "@ZE 9,999.99", "        "},
      {5, "@z 99", " 5"},
      {42, "@B 9999", "42  "},
      {-42, "@L 99999", "-0042"},
      {42, "@CX 999", " 42 CR"},
      {-42, "@CX 999", " 42 DB"},
      {0, "@CX 999", "  0   "},
      {-42, "@( 9999", "( 42)"},
      {-42, "@) 9999", " (42)"},
      {42, "@) 9999", "  42 "},
  });
}

TEST(Picture, WritesLiteralsOverATextOrInsertsThem) {
  expect_formats({
      {"però ", "@!", "PERÒ "},
      {"abc 123", "@! AAA-999", "ABC-123"},
      {"abc123", "@R !XX-999", "Abc-123"},
      {"ab", "@R XXX-9", "ab - "},
      {"abcdef", "XXX", "abc"},
      {"12      ", "99/99/9999", "12/  /  "},
      {Memo{"abcdef"}, "@S4!", "ABCD"},
      {"abc", "", "abc"},
  });
}

TEST(Picture, FormatsDatesAndLogicals) {
  const ScopedValue format(settings().date_format, "mm/dd/yy");
  expect_formats({
      {Date(2024, 3, 31), "99/99/9999", "03/31/24"},
      {Date(2024, 3, 31), "@E", "31/03/24"},
      {Date(), "", "  /  /  "},
      {Date(), "@Z", "        "},
      {"033124", "@RD", "03/31/24"},
      {true, "", "T"},
      {false, "L", "F"},
      {true, "[Y]", "[Y]"},
      {false, "[Y]", "[N]"},
      {Value(), "999", ""},
  });
}

}  // namespace
}  // namespace voltarix
