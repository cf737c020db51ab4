/*
 * Compares the code checks with python-stdnum on generated samples, then fixes by hand the
 * verdicts on blanks, case and malformed text.
 */
#include "library/text/code_checks.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/host_shell.h"

namespace voltarix {
namespace {

using Check = bool (*)(std::string_view);
using Texts = std::initializer_list<const char*>;

// Each sample is a 0 or 1 followed by a code, read as a pair. The final count guards against a
// script that prints nothing, as the loop would then compare nothing and pass.
void expect_agreement_with_stdnum(Check check, const std::string& kind) {
  const std::string script = test::host_path(VOLTARIX_SOURCE_DIR "/tests/library/text/sample_codes.py");
  std::istringstream samples(test::host_shell("/usr/bin/python3 " + script + " " + kind));
  int valid_codes = 0;
  bool valid = false;
  for (std::string code; samples >> valid >> code; valid_codes += valid ? 1 : 0) {
    ASSERT_EQ(check(code), valid) << code;
  }
  EXPECT_EQ(valid_codes, 100) << kind;
}

void expect_verdicts(Check check, Texts passing, Texts failing) {
  for (const char* text : passing) EXPECT_TRUE(check(text)) << text;
  for (const char* text : failing) EXPECT_FALSE(check(text)) << text;
}

TEST(CodeChecks, AgreeWithStdnumOnCheckCharacters) {
  expect_agreement_with_stdnum(ISCOD, "fiscal");
  expect_agreement_with_stdnum(ISIVA, "vat");
  expect_agreement_with_stdnum(ISIBAN, "iban");
}

TEST(CodeChecks, FiscalCode) {
  // "0" counts as "A", so only its position is wrong in the first failing code.
  expect_verdicts(ISCOD, {"RSSMRA85T10A562S", "rssmra85t10a562s  ", "00743110157     "},
                  {"RSSMRA85T100562S", " RSSMRA85T10A562S", "RSSMRA85T10A562", "RSSMRÀ85T10A562S", ""});
}

// Zeros alone are refused although their check digit is right. Blanks may follow the number but
// not precede it.
TEST(CodeChecks, VatNumber) {
  // ":" would count as 10, which leaves the check digit right.
  expect_verdicts(ISIVA, {"00743110157", "00743110157  "},
                  {"00000000000", ":0743110157", " 00743110157", "0074311015", ""});
}

// The German number has correct check digits and is refused all the same. Here blanks are accepted
// on both sides, but not between the groups.
TEST(CodeChecks, Iban) {
  expect_verdicts(
      ISIBAN, {"  IT60X0542811101000000123456 ", "it60x0542811101000000123456"},
      {"DE89370400440532013000", "IT60 X054 2811 1010 0000 0123 456", "IT60X05428111010000001234-6", ""});
}

// Both an "@" and a dot are needed, so "a@b" and "a.b" fail, but the dot may stand before the "@".
TEST(CodeChecks, EmailAddress) {
  expect_verdicts(ISEMAIL, {"Anna_d'Amico-2@example.it  ", "a.b@c", "a@@b.c"},
                  {" a@b.it", "a b@c.it", "a@b.it. ", "a@b", "a.b", "a+b@c.it", "niccolò@b.it", ""});
}

// An empty time passes and the seconds may be missing. A blank in place of a digit or at the end
// fails.
TEST(CodeChecks, Time) {
  expect_verdicts(ISTIME, {"23:59:59", "00.00.00", "12:30", ""},
                  {"24:00:00", "12:60:00", "12:00:60", "12: 5:00", "12:30:00 ", "1x:00:00", "-1:00:00"});
}

}  // namespace
}  // namespace voltarix
