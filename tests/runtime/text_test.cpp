#include "runtime/text.h"

#include <gtest/gtest.h>

#include "runtime/memo_lines.h"

namespace voltarix {
namespace {

TEST(Text, ChangesTheCaseOfAccentedLettersOnly) {
  EXPECT_EQ(UPPER("città ÷ šÿß`{"), "CITTÀ ÷ ŠŸß`{");
  EXPECT_EQ(LOWER("PERCHÉ × ŒŸ@["), "perché × œÿ@[");
  for (const char letter : std::string("aZàÞßž")) EXPECT_TRUE(ISALPHA(letter)) << letter;
  for (const char other : std::string("1_×÷€ ")) EXPECT_FALSE(ISALPHA(other)) << other;
}

TEST(Text, TrimsAndPadsWithBlanksOnly) {
  EXPECT_EQ(ALLTRIM("  \ta b\r\n "), "\ta b\r\n");
  EXPECT_EQ(ALLTRIM("   "), "");
  EXPECT_EQ(PADR("ab", 4) + PADL("ab", 4, '0') + PADC("ab", 5, '-'), "ab  00ab-ab--");
  EXPECT_EQ(PADR("abc", 2) + PADL("abc", 2) + PADC("abc", 0), "abab");
}

TEST(Text, ReplacesAndCuts) {
  EXPECT_EQ(STRTRAN("aaa;a", "aa", "aaa"), "aaaa;a");
  EXPECT_EQ(STRTRAN("abc", "", "x"), "abc");
  const char* const parts[] = {"", "winspool", "", "Ne01:", ""};
  for (int position = 0; position < 5; ++position) {
    EXPECT_EQ(STRTOKEN("winspool,,Ne01:", position, ','), parts[position]);
  }
}

TEST(Text, MatchesMasks) {
  for (const char* mask : {"*", "USR_*", "USR_AAB", "*AB", "U?R*A*B**"}) {
    EXPECT_TRUE(matches_mask("USR_AAB", mask)) << mask;
  }
  for (const char* mask : {"", "USR_", "*A", "USR_AAB?", "SR*"}) {
    EXPECT_FALSE(matches_mask("USR_AAB", mask)) << mask;
  }
}

TEST(MemoLines, BreakAtLineEndsAndBetweenWords) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"", {}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\rb\nc", {"a\rb\nc"}},
      {"one two three", {"one two ", "three"}},
      {"one three", {"one ", "three"}},
      {"one four five", {"one four", "five"}},
      {"one four\r\nfive", {"one four", "five"}},
      {"one four \r\nfive", {"one four", "five"}},
      {"a abcdefghij", {"a ", "abcdefgh", "ij"}},
      {"a\tb\tc", {"a   b   ", "c"}},
  };
  for (const auto& [text, lines] : cases) {
    EXPECT_EQ(memo_lines(text, 8), lines) << text;
    EXPECT_EQ(MLCOUNT(text, 8), lines.size()) << text;
  }
  EXPECT_EQ(MLCOUNT("abc", 0), 3U);
  EXPECT_EQ(MEMOLINE("one two three", 8, 2), "three   ");
  EXPECT_EQ(MEMOLINE("one two three", 8, 3), "");
}

}  // namespace
}  // namespace voltarix
