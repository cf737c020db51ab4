/*
 * Wraps text to a width measured in the printer's font, and prints a whole memo page by page as a
 * job of its own. PRINTTXT moves the shared print row on, and MEMOPRT reads that row back as a
 * grid line to decide when a page is full and when the header is due. The row therefore has to
 * return to 0 whenever a page ends.
 */
#include "print/memo.h"

#include <cmath>

#include "print/line_printer.h"
#include "runtime/expression.h"
#include "runtime/memo_lines.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "win32/code_page.h"

namespace voltarix {
namespace {

constexpr std::size_t kLongestMemoLine = 254;
constexpr int kMemoPoints = 10;
constexpr long kLastLineOfPage = 60;

/// The grid line of the print row; always 0 without a printer.
long current_line(const TPrinter& job) {
  const int height = job.nVertRes();
  return height == 0 ? 0 : std::lround(SETPROW() * kGridLines / height);
}

std::vector<std::string> header_texts(const std::string& entry) {
  std::vector<std::string> texts;
  if (is_blank(entry)) return texts;
  for (const Value& value : Expression(entry, Origin::kProgram).evaluate_list()) {
    texts.push_back(display_text(value));
  }
  return texts;
}

}  // namespace

std::vector<std::string> AMEMOLINE(std::string_view cText, std::optional<double> nLen, const TPrinter& oPrn,
                                   const TFont& oFont) {
  // A margin of 5 leaves 70 columns.
  const double columns = nLen.value_or(kGridColumns - 2 * settings().margin);
  return wrap_words(to_windows_text(cText), columns_to_pixels(columns, oPrn),
                    [&](std::string_view text) { return oPrn.GetTextWidth(text, oFont); });
}

void MEMOPRT(std::string_view cText, const std::string& cDocument, const std::vector<std::string>& aHeader,
             bool lFooter) {
  TPrinter oPrn(cDocument);
  const TFont oFont("Courier New", 0, -kMemoPoints, {.nLogPixelY = oPrn.nLogPixelY()});
  const LineOptions new_line{.oPrn = oPrn, .oFont = oFont};
  // Resets the shared row even when printing throws, so that it does not carry over into the next
  // job.
  const PrintRowAfterwards fresh_page(0);
  const auto end_page = [&] {
    // Has to come before EndPage, which counts `nPage` up.
    if (lFooter) oPrn.SayFooter(oPrn, oFont);
    oPrn.EndPage();
    SETPROW(0);
  };

  oPrn.StartPage();
  for (const std::string& line : memo_lines(cText, kLongestMemoLine)) {
    if (current_line(oPrn) >= kLastLineOfPage) {
      end_page();
      oPrn.StartPage();
    }
    // The row stays 0 until something is printed, so the header's expressions are evaluated afresh
    // for a new page.
    if (current_line(oPrn) == 0) {
      for (const std::string& entry : aHeader) PRINTTXT(header_texts(entry), new_line);
    }
    PRINTTXT({line}, new_line);
  }
  end_page();
  oPrn.End();
}

}  // namespace voltarix
