/*
 * Checks that MKSTR writes a value as source text which, when evaluated, gives the value back. One
 * test fixes the exact form for each type, the other sends many texts and dates there and back.
 */
#include "library/data/literals.h"

#include <gtest/gtest.h>

#include "runtime/expression.h"
#include "tests/support/started_library.h"
#include "tests/support/value_printers.h"

namespace voltarix::test {
namespace {

Value read_back(const Value& value) { return Expression(MKSTR(value).text()).evaluate(); }

TEST(Literals, EachTypeHasItsForm) {
  const StartedLibrary library;
  // Text containing double quotes goes into brackets, and is joined from pieces when it contains
  // brackets too. The year 2079 fits in two digits; 1979 needs four to be told apart from it.
  const std::pair<Value, Value> cases[] = {
      {"Rossi ", R"("Rossi ")"},
      {R"(")", R"(["])"},
      {R"("a""b)", R"(["] + "a" + [""] + "b")"},
      {Number{.value = -12.5, .width = 8, .decimals = 2}, "-12.50"},
      {Date(2079, 12, 31), R"(CTOD( "31/12/79" ))"},
      {Date(1979, 12, 31), R"(CTOD( "31/12/1979" ))"},
      {true, true},
      {Memo{"nota"}, Memo{"nota"}},
  };
  for (const auto& [value, literal] : cases) EXPECT_EQ(MKSTR(value), literal);
  EXPECT_EQ(MKSTR(12.5), "12.5");
  EXPECT_EQ(MKSTR(-0.001), "-0.001");
  for (const Value& empty : std::vector<Value>{{}, "  ", 0, false, Date()}) EXPECT_EQ(MKSTR(empty), R"("")");
}

TEST(Literals, EveryTextAndDateComesBack) {
  const StartedLibrary library;
  // The length is given because the zero byte would otherwise end the string.
  const std::vector<std::string> pieces = {"", "\"", "'", "[", "]", " + ", std::string("è\0\n", 3)};
  std::vector<std::string> texts = {""};
  for (int length = 0; length < 4; ++length) {
    // Takes the old list and leaves texts empty to be refilled. Four rounds over seven pieces give
    // 2401 texts.
    for (const std::string& text : std::exchange(texts, {})) {
      for (const std::string& piece : pieces) texts.push_back(text + piece);
    }
  }
  for (const std::string& text : texts) ASSERT_EQ(read_back(text), text);

  for (int year = 1; year <= 9999; ++year) ASSERT_EQ(read_back(Date(year, 2, 28)), Date(year, 2, 28));
}

}  // namespace
}  // namespace voltarix::test
