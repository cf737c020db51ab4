/*
 * Checks how a command line is cut into arguments, first by a table of lines with their results
 * and then by a line with too many words.
 */
#include "library/core/command_line.h"

#include <gtest/gtest.h>

namespace voltarix::test {
namespace {

// Quotes may begin inside a word, and one that is never closed runs to the end. Only words that
// begin with two slashes are dropped.
TEST(CommandLine, SplitsAtBlanksOutsideQuotesAndDropsSwitches) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"  ", {}},
      {" job.prn \t Fattura ", {"job.prn", "Fattura"}},
      {R"("C:\My jobs\" "n.  12")", {R"(C:\My jobs\)", "n.  12"}},
      {R"("" name)", {"", "name"}},
      {R"(C:\"My jobs"\a.prn)", {R"(C:\My jobs\a.prn)"}},
      {R"(job "never closed)", {"job", "never closed"}},
      {R"(//F:99 job "//a b" /x)", {"job", "/x"}},
  };
  for (const auto& [line, arguments] : cases) EXPECT_EQ(split_command_line(line), arguments) << line;
}

TEST(CommandLine, StopsAtTheLimit) {
  std::string line;
  // Of these 200 words the first 127 are kept.
  for (int number = 1; number <= 200; ++number) line += std::to_string(number) + " ";
  EXPECT_EQ(split_command_line(line).back(), "127");
}

}  // namespace
}  // namespace voltarix::test
