// The page header and footer, which a job prints through the line printer.

#include "print/line_printer.h"
#include "print/printer.h"
#include "runtime/date.h"
#include "runtime/settings.h"

namespace voltarix {
namespace {

// The print row 0 would stand for "two lines down".
constexpr double kTopEdge = 0.01;
// One unit on each side of the header: it serves as the left margin, and twice over it comes off
// the grid's width to give the length for the right-aligned page number.
constexpr int kHeaderMargin = 1;
constexpr int kHeaderColumns = kGridColumns - 2 * kHeaderMargin;
constexpr int kLineAboveFooter = 63;

}  // namespace

// Prints the title at the left, the date in the centre and the page number at the right.
// `lNoTitle` drops the date along with the title.
void TPrinter::SayHeader(const std::string& cTitle, TPrinter& oPrn, const TFont& oFont, bool lNoTitle) const {
  if (!CanDraw()) return;
  const ScopedValue margin(settings().margin, kHeaderMargin);
  const PrintRowAfterwards row(SETPROW());
  // Sets the row anew before each text, so that all of them share the first line wherever the
  // previous one left the row.
  const auto print_on_first_line = [](const std::string& text, const LineOptions& options) {
    SETPROW(kTopEdge);
    PRINTTXT({text}, options);
  };
  if (!lNoTitle) {
    print_on_first_line(cTitle, {.oPrn = oPrn, .oFont = oFont});
    print_on_first_line(DTOC(today()), {.lCenter = true, .oPrn = oPrn, .oFont = oFont});
  }
  print_on_first_line("PAG. " + std::to_string(nPage),
                      {.lRight = true, .nLen = kHeaderColumns, .oPrn = oPrn, .oFont = oFont});
}

// The page number and the scale of the line come from this object, while the text goes to `oPrn`.
void TPrinter::SayFooter(TPrinter& oPrn, const TFont& oFont) const {
  if (!CanDraw()) return;
  const PrintRowAfterwards row(SETPROW());
  SETPROW(lines_to_pixels(kLineAboveFooter, *this));
  PRINTTXT({"- " + std::to_string(nPage) + " -"}, {.lCenter = true, .oPrn = oPrn, .oFont = oFont});
}

}  // namespace voltarix
