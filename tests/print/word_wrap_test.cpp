/*
 * Checks wrap_words with fixed examples, against a slow reference on random texts, and by the
 * number of bytes it measures. The measure is passed in as a function, so no font or printer is
 * needed. Where the two are compared, both must use proportional, since wrapped_slowly has that
 * measure built in. MEMOADJ, which marks paragraph ends in a whole text, comes last.
 */
#include "print/word_wrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace voltarix {
namespace {

using Lines = std::vector<std::string>;

double one_each(std::string_view text) { return static_cast<double>(text.size()); }

// An m is 3 wide, an i 1 and any other byte 2. No byte is free, so cutting a text always makes it
// narrower.
double proportional(std::string_view text) {
  return static_cast<double>(2 * text.size() + std::ranges::count(text, 'm') - std::ranges::count(text, 'i'));
}

/// The wrapping rules at their plainest: shorten the whole rest of the text until it fits.
Lines wrapped_slowly(const std::string& text, double available) {
  Lines lines;
  // Needs an available width of at least 3, that of an m. With less, line could shrink to nothing
  // before a letter, and position would stand still for ever.
  for (std::size_t position = 0; position < text.size();) {
    std::string line = text.substr(position);
    // For a rest of blanks only, npos + 1 is 0 and the line becomes empty; each round then steps
    // over one blank.
    line.erase(line.find_last_not_of(' ') + 1);
    if (const auto end = line.find("\r\n"); end != std::string::npos) line.resize(end + 2);
    while (proportional(line) > available) line.pop_back();

    position += line.size();
    if (line.ends_with("\r\n")) {
      line.replace(line.size() - 2, 2, 1, kParagraphMark);
    } else if (position == text.size() || text[position] == ' ') {
      ++position;
    } else if (const auto blank = line.rfind(' '); blank != std::string::npos) {
      // Goes back to the start of the cut word. With 18 available, "uno due tre" first gives "uno
      // due t", 9 bytes with the last blank at 7: position goes back by 9 - 7 - 1 = 1, to the t of
      // "tre".
      position -= line.size() - blank - 1;
      line.resize(blank);
    }
    lines.push_back(line);
  }
  if (!lines.empty() && !lines.back().ends_with(kParagraphMark)) lines.back() += kParagraphMark;
  return lines;
}

TEST(WordWrap, BreaksAtLineEndsThenBlanksThenInsideWords) {
  const struct {
    std::string text;
    double width;
    Lines expected;
  } cases[] = {
      {"", 10, {}},
      {"uno due tre", 7, {"uno due", "tre\177"}},
      {"uno due tre", 9, {"uno due", "tre\177"}},
      {"uno\r\n\r\ndue tre sei\r\n", 9, {"uno\177", "\177", "due tre", "sei\177"}},
      {"a\rb\nc", 9, {"a\rb\nc\177"}},
      {"precipitevole si", 5, {"preci", "pitev", "ole", "si\177"}},
      {"fine   ", 9, {"fine", "", "\177"}},
      {"ab c\r\nd", 0, {"a", "b", "c", "\177", "d\177"}},
      {"ab", -1, {"a", "b\177"}},
  };
  for (const auto& [text, width, expected] : cases) {
    EXPECT_EQ(wrap_words(text, width, one_each), expected) << text << " in " << width;
  }
}

TEST(WordWrap, AgreesWithThePlainRulesOnRandomTexts) {
  const std::vector<std::string> pieces = {"a", "mm", "i", "iii", " ", " ", "\r\n", "\r", "\n", "\177"};
  std::mt19937 random(1);
  for (int round = 0; round < 2000; ++round) {
    // Every twentieth text is long and draws only on the first five pieces, so it has no line ends
    // and must break at blanks or inside words.
    const bool long_lines = round % 20 == 0;
    const std::size_t choices = long_lines ? 5 : pieces.size();
    std::string text;
    for (auto count = random() % (long_lines ? 600 : 40); count > 0; --count)
      text += pieces[random() % choices];
    const auto available = static_cast<double>(3 + random() % (long_lines ? 700 : 25));
    ASSERT_EQ(wrap_words(text, available, proportional), wrapped_slowly(text, available))
        << testing::PrintToString(text) << " in " << available;
  }
}

TEST(WordWrap, MeasuresInProportionToTheText) {
  const auto bytes_measured = [](int words) {
    std::string text;
    for (int count = 0; count < words; ++count) text += "parola ";
    double total = 0;
    wrap_words(text, 70, [&](std::string_view part) {
      total += one_each(part);
      return one_each(part);
    });
    return total;
  };
  // Ten times the text may cost less than eleven times the bytes. Measuring the whole rest again
  // for each line would cost about a hundred times as much.
  EXPECT_LT(bytes_measured(20'000), 11 * bytes_measured(2'000));
}

TEST(WordWrap, MemoadjMarksEveryParagraphEnd) {
  EXPECT_EQ(MEMOADJ("a\r\nb\rc\n"), "a\177\r\nb\rc\n\177");
  EXPECT_EQ(MEMOADJ("a\r\n"), "a\177\r\n\177");
  EXPECT_EQ(MEMOADJ("a\177"), "a\177");
  EXPECT_EQ(MEMOADJ(""), "\177");
}

}  // namespace
}  // namespace voltarix
