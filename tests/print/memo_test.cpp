/*
 * Prints texts through MEMOPRT and checks the pages that reach the spooler: where they break,
 * which lines they hold and where the words stand. The expected pages are rebuilt from the same
 * numbered lines as the text, so a line lost or doubled at a page break shows. AMEMOLINE is
 * checked without printing, by the lines it returns.
 */
#include "print/memo.h"

#include "runtime/error.h"
#include "runtime/memory_variables.h"
#include "tests/print/print_fixture.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;
using Lines = std::vector<std::string>;

using MemoPrinting = PrintTest;

std::string numbered_text(int count) {
  std::string text;
  for (int number = 1; number <= count; ++number) text += "riga " + std::to_string(number) + "\r\n";
  return text;
}

Lines page_of(Lines header, int first, int last, const std::string& footer) {
  for (int number = first; number <= last; ++number) header.push_back("riga " + std::to_string(number));
  if (!footer.empty()) header.push_back(footer);
  return header;
}

TEST_F(MemoPrinting, RepeatsTheHeaderAndNumbersThePages) {
  set_variable("DITTA", "Brumalta");
  MEMOPRT(numbered_text(100), "Note", {R"("Note di", UPPER(DITTA), 6 * 7)", ""}, true);

  const SpooledJob job = spooler.next_job();
  EXPECT_EQ(job.title(), "Note");
  ASSERT_EQ(job.page_count(), 2);
  EXPECT_EQ(job.page(1).lines(), page_of({"Note di BRUMALTA 42"}, 1, 56, "- 1 -"));
  EXPECT_EQ(job.page(2).lines(), page_of({"Note di BRUMALTA 42"}, 57, 100, "- 2 -"));

  const PrintedWord& top = job.page(2).word("Note");
  EXPECT_EQ(top.left, column_x(5));
  // At 10 points a cell is 60 * 10 / 12 = 50 pixels wide, and its ascent is 83 * 10 / 12 = 69.
  EXPECT_NEAR(top.right - top.left, 4 * 50, 2) << "10 points";
  EXPECT_NEAR(top.baseline, line_y(3) + 69, 1);
  EXPECT_NEAR(job.page(2).word("57").baseline - top.baseline, line_y(2), 1);
  EXPECT_EQ(SETPROW(), 0);
}

TEST_F(MemoPrinting, BreaksAPageOnlyForALineThatFollows) {
  MEMOPRT(numbered_text(58), "Piena");
  const SpooledJob full = spooler.next_job();
  ASSERT_EQ(full.page_count(), 1);
  EXPECT_EQ(full.page(1).lines(), page_of({}, 1, 58, ""));

  // An empty text still gives one page, with its number but without the header.
  MEMOPRT("", "Vuota", {R"("Titolo")"}, true);
  EXPECT_THAT(spooler.next_job().page(1).lines(), ElementsAre("- 1 -"));
}

TEST_F(MemoPrinting, ABadHeaderLeavesTheNextJobAFreshPage) {
  const ScopedErrorHandler abandon([](const Error&) -> Value { throw Break{}; });
  EXPECT_THROW(MEMOPRT("testo", "Note", {R"("Titolo")", "1 +"}), Break);
  EXPECT_EQ(SETPROW(), 0);
}

TEST_F(MemoPrinting, AmemolineMeasuresInThePrintersFont) {
  settings().margin = 35;
  const TPrinter oPrn("Prova", {.lPreview = true});
  const TFont oFont = courier_for(oPrn);
  // Ten columns are 594 pixels, which hold nine characters.
  EXPECT_THAT(AMEMOLINE("caff\x8A ben caldo, ora", std::nullopt, oPrn, oFont),
              ElementsAre("caffè ben", "caldo,", "ora\177"));
  // Eleven columns are 654 pixels, enough for ten characters of 60.
  EXPECT_THAT(AMEMOLINE("caldo, ora", 11, oPrn, oFont), ElementsAre("caldo, ora\177"));
}

}  // namespace
}  // namespace voltarix::test
