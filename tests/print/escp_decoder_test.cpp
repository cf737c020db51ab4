/*
 * Feeds short ESC/P byte strings to `decode_escp` and compares the calls it makes with a list of
 * expected ones. `Transcript` turns each call into a line of text, in order, so a case is just a
 * job and its events. Text and graphics keep separate positions, and the cases pin down which
 * bytes move which.
 */
#include "print/escp_decoder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace voltarix {
namespace {

using namespace std::string_literals;
using Events = std::vector<std::string>;

/// Writes down what is printed: "dot top left bottom right", "feed factor" and "line column [text]".
class Transcript : public EscpOutput {
 public:
  Events events;

 private:
  void FillDot(const EscpDot& dot) override {
    Add("dot ", dot.top, ' ', dot.left, ' ', dot.bottom, ' ', dot.right);
  }
  void SetFeedFactor(double factor) override { Add("feed ", factor); }
  void PrintLine(std::string_view text, double column) override { Add("line ", column, " [", text, ']'); }

  // Numbers take the default stream format, so a column of 66.0 reads "66" and 5.5 stays "5.5".
  void Add(const auto&... parts) {
    std::ostringstream event;
    (event << ... << parts);
    events.push_back(event.str());
  }
};

Events decoded(std::string job) {
  Transcript transcript;
  // The starting margin of 60 shows up as dots at pixel 60 and as lines at column 66, since text
  // columns are 1.1 times the margin: 5 gives 5.5.
  decode_escp(std::move(job), {.row = 200, .left_margin = 60}, transcript);
  return transcript.events;
}

struct Case {
  const char* what;
  std::string job;
  Events expected;
};

void check(const std::vector<Case>& cases) {
  for (const Case& each : cases) EXPECT_EQ(decoded(each.job), each.expected) << each.what;
}

/// Shows where the graphics position is.
std::string top_dot() { return "\033L\1\0\200"s; }

// Text is held until a line feed and takes the margin in force at that moment. Jobs with a zero
// byte need the `s` suffix, or the string would end there.
TEST(EscpDecoder, CollectsTextUntilALineFeed) {
  check({
      {"empty job", "", {}},
      {"no line feed", "AB", {}},
      {"lines", "AB\r\n\nC\nlost", {"line 66 [AB]", "line 66 []", "line 66 [C]"}},
      {"CR does not restart the text", "A\rB\n", {"line 66 [AB]"}},
      {"controls are text", "\f\t\0\377\n"s, {"line 66 [\f\t\0\377]"s}},
      {"blanks count once the spacing is set", "A B\033A\14C D\n", {"feed 0.99", "line 66 [ABC D]"}},
      {"the last margin places the line", "\033l\1A\033l\5\n\033l\0B\n"s, {"line 5.5 [A]", "line 0 [B]"}},
      {"parameters are not commands", "\033A\n\033J\n\033l\n\n", {"feed 0.99", "line 11 []"}},
      {"other commands leave their parameters", "\0338\033@\033x1\033\n\033\033J\n", {"line 66 [1J]"}},
      {"text around an image", "A\033L\2\0\0\0B\n"s, {"line 66 [AB]"}},
      {"runs of line feeds",
       "A\n\n\n\033l\5\n\nB\n\n"s,
       {"line 66 [A]", "line 66 []", "line 66 []", "line 5.5 []", "line 5.5 []", "line 5.5 [B]",
        "line 5.5 []"}},
  });
}

TEST(EscpDecoder, PlacesDots) {
  check({
      {"top and bottom pins",
       "\033L\2\0\200\1"s + top_dot(),
       {"dot 200 60 206 65", "dot 258 65 265 70", "dot 200 70 206 75"}},
      {"every pin",
       "\033L\1\0\377"s,
       {"dot 200 60 206 65", "dot 208 60 215 65", "dot 217 60 223 65", "dot 225 60 231 65",
        "dot 233 60 240 65", "dot 242 60 248 65", "dot 250 60 256 65", "dot 258 60 265 65"}},
      {"data is not commands", "\033L\1\0\n"s, {"dot 233 60 240 65", "dot 250 60 256 65"}},
      {"two-byte count", "\033L\1\1" + std::string(256, '\0') + "\200", {"dot 200 1340 206 1345"}},
      {"an inch down", "\033J\330" + top_dot(), {"dot 800 60 806 65"}},
      {"fractions add up", "\033J\1\033J\1\033J\1" + top_dot(), {"dot 208 60 215 65"}},
      {"blanks move the graphics", "  " + top_dot(), {"dot 200 180 206 185"}},
      {"but not as text", "\033A\1  " + top_dot(), {"feed 0.99", "dot 200 60 206 65"}},
      {"a margin waits for CR",
       "\033l\5" + top_dot() + "\r" + top_dot(),
       {"dot 200 60 206 65", "dot 200 5 206 10"}},
      {"line feeds do not move them", " \n" + top_dot(), {"line 66 []", "dot 200 120 206 125"}},
  });
}

// The last case announces 65535 columns but holds one, and only that one may give a dot.
TEST(EscpDecoder, ReadsZerosWhereTheJobEndsInsideASequence) {
  check({
      {"ESC", "A\033", {}},
      {"ESC J", "\033J", {}},
      {"ESC l", "\033l", {}},
      {"ESC A", "\033A", {"feed 0.99"}},
      {"ESC L without a count", "\033L", {}},
      {"ESC L with half a count", "\033L\5", {}},
      {"ESC L short of data", "\033L\377\377\200", {"dot 200 60 206 65"}},
  });
}

TEST(EscpDecoder, ARunawayPositionNeverComesBackOntoThePage) {
  // Each advance is 255/216 inch, or 708.33 pixels. A position kept in 32 bits would wrap round to
  // about row 737, on the page; the expected row is a ceiling of 2^26 instead.
  constexpr int kAdvancesToOverflow = 6'063'484;  // 2^32 pixels, and a few more.
  std::string job;
  for (int count = 0; count < kAdvancesToOverflow; ++count) job += "\033J\377";
  EXPECT_EQ(decoded(job + top_dot()), Events{"dot 67108864 60 67108864 65"});
}

}  // namespace
}  // namespace voltarix
