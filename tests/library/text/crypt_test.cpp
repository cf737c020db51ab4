/*
 * Checks that CRYPT gives fixed results for sample values of several types and that a second call
 * restores the first value.
 */
#include "library/text/crypt.h"

#include <gtest/gtest.h>

#include "tests/support/value_printers.h"

namespace voltarix::test {
namespace {

TEST(Crypt, KeepsTheMappingThatStoredTablesRelyOn) {
  const std::pair<Value, Value> cases[] = {
      {"ANNA1 \t!", "\xDF\xD2\xD2\xDF\xEF \t\xFF"}, {10, 99}, {"", ""}, {0, 0}, {true, true},
      {Date(2024, 1, 2), Date(2024, 1, 2)},
  };
  for (const auto& [plain, scrambled] : cases) EXPECT_EQ(CRYPT(plain), scrambled);
  EXPECT_TRUE(CRYPT(Memo{"nota"}).is_memo());
}

TEST(Crypt, UndoesItself) {
  for (int code = 0; code <= 255; ++code) {
    // Built by length, so that code 0 also becomes a text of one byte.
    const std::string text(1, static_cast<char>(code));
    ASSERT_EQ(CRYPT(CRYPT(text)), text) << code;
    ASSERT_EQ(CRYPT(CRYPT(code)), code);
  }
}

}  // namespace
}  // namespace voltarix::test
