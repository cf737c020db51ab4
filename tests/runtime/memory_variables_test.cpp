/*
 * Saves variables into the bytes of a memory file, restores them, and checks the exact layout, the
 * round trip and the refusals. Masks choose what save_variables writes and what release_variables
 * removes. The variables are shared by the whole program, so every test of the fixture ends by
 * releasing them all.
 */
#include "runtime/memory_variables.h"

#include <gtest/gtest.h>

#include "runtime/text.h"
#include "tests/support/raised_error.h"
#include "tests/support/value_printers.h"

namespace voltarix {
namespace {

using namespace std::string_literals;
using test::raised_error;

class MemoryFile : public testing::Test {
 protected:
  void TearDown() override { release_variables("*"); }
};

// Builds the 32 bytes before each value: 11 for the name, 5 for the type and 16 for width and
// decimals, filled up with zeros.
std::string header(const std::string& name, char type, char width, char decimals) {
  return PADR(name, 11, '\0') + PADR(std::string(1, type), 5, '\0') +
         PADR(std::string{width, decimals}, 16, '\0');
}

TEST_F(MemoryFile, HoldsTheVariablesOfAMaskInThePublishedLayout) {
  set_variable("ACS_PASSWD", "secret");
  set_variable("usr_c", "hi");
  set_variable("USR_D", Date(2000, 1, 1));
  set_variable("USR_L", true);
  set_variable("USR_N", Number{.value = 1.5, .width = 6, .decimals = 2});
  set_variable("USR_NIL", {});
  // The type is its letter with the top bit set: C, 0x43, becomes 0xC3. A text counts its closing
  // zero, so "hi" has width 3. A date is its Julian day as a little-endian double, here 2'451'545.
  // The NIL variable is left out, and 0x1A ends the file.
  EXPECT_EQ(save_variables("usr_*"), header("USR_C", '\xC3', 3, 0) + "hi\0"s +                            //
                                         header("USR_D", '\xC4', 1, 0) + "\0\0\0\x80\x2C\xB4\x42\x41"s +  //
                                         header("USR_L", '\xCC', 1, 0) + "\x01" +                         //
                                         header("USR_N", '\xCE', 6, 2) + "\0\0\0\0\0\0\xF8\x3F\x1A"s);
  EXPECT_EQ(save_variables("NONE_*"), "\x1A");
}

TEST_F(MemoryFile, GivesEveryValueBackUnderItsWholeName) {
  // The two printer names agree in their first 11 letters, all that the name field of a header
  // holds, so the rest must be kept elsewhere. One text contains a zero and the end mark 0x1A,
  // which must not cut it short.
  const Variables saved = {
      {"USR_PRINTER_1", ""},
      {"USR_PRINTER_2", "a\0\x1A"s + SPACE(65'531)},
      {"USR_TWENTY_FOUR_LETTERS_", false},
      {"USR_NEVER", Date()},
      {"USR_LOGIN", DateTime{Date(2026, 12, 31), 86'399'999}},
      {"USR_RATE", Number{.value = -0.125, .width = 7, .decimals = 3}},
  };
  for (const auto& [name, value] : saved) set_variable(name, value);
  const std::string bytes = save_variables("*");
  release_variables("USR_*");
  EXPECT_EQ(raised_error([] { get_variable("USR_RATE"); }).genCode, gen_code::kNoVariable);

  // Set after saving, to show that restoring leaves variables alone that the file does not hold.
  set_variable("OTHER", 1);
  restore_variables(bytes);
  EXPECT_EQ(matching_variables("USR_*"), saved);
  EXPECT_EQ(display_text(get_variable("usr_rate")), " -0.125");
  EXPECT_EQ(get_variable("OTHER"), Value(1));
}

TEST_F(MemoryFile, RefusesWhatItWouldCut) {
  // One byte more than the longest text above: with its closing zero it takes 65'536 bytes, more
  // than two bytes can count. The name below is one letter over the 24 that went through.
  set_variable("LONG_TEXT", SPACE(65'535));
  set_variable("A_NAME_OF_25_CHARACTERS__", 1);
  EXPECT_EQ(raised_error([] { save_variables("LONG*"); }).genCode, gen_code::kLimit);
  EXPECT_EQ(raised_error([] { save_variables("A_*"); }).genCode, gen_code::kLimit);
}

TEST_F(MemoryFile, SetsNothingWhenDamaged) {
  // Comes first and is whole, so FIRST would exist afterwards if variables were set while reading.
  // The damage is a header cut short, 3 bytes of text where 9 are announced, a type that is not
  // known, an empty name, and two impossible numbers.
  const std::string sound = header("FIRST", '\xCC', 1, 0) + "\x01";
  for (const std::string& damage :
       {"SECOND"s, header("SECOND", '\xC3', 9, 0) + "cut", header("SECOND", '\xC1', 8, 0) + SPACE(8),
        header("", '\xCC', 1, 0) + "\x01",
        // Numbers that no program can hold: an infinity and a NaN.
        header("SECOND", '\xCE', 10, 0) + "\0\0\0\0\0\0\xF0\x7F"s,
        header("SECOND", '\xCE', 10, 0) + "\0\0\0\0\0\0\xF8\xFF"s}) {
    const Error error = raised_error([&] { restore_variables(sound + damage, "ANNA.USR"); });
    EXPECT_EQ(error.genCode, gen_code::kCorruption);
    EXPECT_EQ(error.fileName, "ANNA.USR");
    EXPECT_EQ(find_variable("FIRST"), nullptr);
  }
}

}  // namespace
}  // namespace voltarix
