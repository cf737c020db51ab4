#include "print/line_printer.h"

#include <algorithm>
#include <limits>

#include "print/word_wrap.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "win32/code_page.h"

namespace voltarix {
namespace {

constexpr int kFirstLineOfPage = 2;
constexpr std::size_t kLongestPiece = 4096;

double print_row = 0;
double feed_factor = 1;

int SPACES(std::string_view cText) { return static_cast<int>(std::ranges::count(cText, ' ')); }

std::string joined(const std::vector<std::string>& texts) {
  std::string line;
  for (const std::string& text : texts) {
    if (&text != &texts.front()) line += ' ';
    line += text;
  }
  return line;
}

/// Gives a job a background colour, if there is one, while the object lives.
class Background {
 public:
  Background(const TPrinter& job, std::optional<COLORREF> color) : dc_(job.hDCOut) {
    if (!color) return;
    // Asked of the printer, because a page file cannot tell its colour.
    previous_ = GetBkColor(job.hDC);
    SetBkColor(dc_, *color);
  }
  ~Background() {
    if (previous_) SetBkColor(dc_, *previous_);
  }
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  int mode() const { return previous_ ? OPAQUE : TRANSPARENT; }

 private:
  HDC dc_;
  std::optional<COLORREF> previous_;
};

constexpr double kEverywhere = std::numeric_limits<double>::infinity();

struct Pen {
  double x;
  UINT alignment;
};

/// Whether nothing printed on the print row can show.
bool row_is_below_the_paper(const TPrinter& job) {
  return job.OffPage(
      {.nTop = print_row, .nLeft = -kEverywhere, .nBottom = kEverywhere, .nRight = kEverywhere});
}

/// Draws a text at the pen, which is on the print row, on the paper, at `pen.x`. A text that would lie wholly
/// off the paper is left out, and the pen moves on as the device would have moved it, in case the line is
/// continued.
void say_at_pen(std::string_view text, const Pen& pen, const TextStyle& style, const LineOptions& options) {
  TPrinter& job = options.oPrn;
  const TFont& font = options.oFont;
  const double width = job.GetTextWidth(text, font) + style.nBreakExtra;
  const double anchor = pen.alignment == TA_RIGHT ? 1 : pen.alignment == TA_CENTER ? 0.5 : 0;
  const double left = pen.x - anchor * width;
  if (!job.OffPage(text_bounds(print_row, left, left + width, font))) {
    job.Say(text, font, style);
    return;
  }
  // The device leaves the pen at the end of a text that starts there, at the start of one that ends there,
  // and in place under a centred one.
  job.SetPos(print_row, pen.x + (1 - 2 * anchor) * width);
}

Pen pen_for(const std::string& text, double column, const LineOptions& options) {
  const TPrinter& job = options.oPrn;
  if (options.lRight) {
    return {columns_to_pixels(column + options.nLen.value_or(static_cast<double>(text.size())), job),
            TA_RIGHT};
  }
  if (options.lCenter) {
    return {options.nLen ? columns_to_pixels(column + *options.nLen / 2, job) : job.nHorzRes() / 2.0,
            TA_CENTER};
  }
  return {columns_to_pixels(column, job), TA_LEFT};
}

struct Justified {
  std::string text;
  int extra = 0;  ///< Pixels to share out over its blanks.
};

/// What is left of a line to justify, and how much wider it must be drawn.
Justified justified(const std::string& line, double column, const LineOptions& options) {
  Justified line_out{.text = ALLTRIM(line)};
  std::string& text = line_out.text;
  if (text.ends_with(kParagraphMark)) {
    text.pop_back();
  } else if (SPACES(text) > 0) {
    const TPrinter& job = options.oPrn;
    const double width = options.nWidth ? columns_to_pixels(*options.nWidth, job)
                                        : job.nHorzRes() - columns_to_pixels(settings().margin + column, job);
    line_out.extra = static_cast<int>(width - job.GetTextWidth(text, options.oFont));
  }
  return line_out;
}

void print_at_column(std::string text, double column, TextStyle style, const LineOptions& options) {
  TPrinter& job = options.oPrn;
  const Pen pen = pen_for(text, column, options);
  // The device tracks the pen, so that a later call can continue the line.
  job.PlacePen(print_row, pen.x, pen.alignment);
  // What continues the line is drawn on the same row, so below the paper nothing more matters.
  if (row_is_below_the_paper(job)) return;
  if (options.lJustify && pen.alignment == TA_LEFT) {
    // The blanks are widened in this text's own advances, so that nothing after it is.
    Justified line = justified(text, column, options);
    text = std::move(line.text);
    style.nBreakExtra = line.extra;
  }

  if (options.nWidth) {
    job.Say(print_row, columns_to_pixels(column, job), text, options.oFont,
            {.nWidth = columns_to_pixels(*options.nWidth, job),
             .nClrText = style.nClrText,
             .nBkMode = style.nBkMode,
             .nBreakExtra = style.nBreakExtra});
  } else {
    say_at_pen(text, pen, style, options);
  }
}

/// Moves the print row to a new line, when the options ask for one, or to the first line of a fresh page.
void move_to_line(const LineOptions& options) {
  if (print_row == 0) print_row = lines_to_pixels(kFirstLineOfPage, options.oPrn);
  if (!options.nCol) print_row += lines_to_pixels(feed_factor, options.oPrn);
}

/// Prints a line on the row that move_to_line has set.
void print_on_line(std::string_view line, const LineOptions& options) {
  TPrinter& job = options.oPrn;
  std::string text = to_windows_text(line);
  const Background background(job, options.nClrBack);
  const TextStyle style{.nClrText = options.nClrText, .nBkMode = background.mode()};
  if (options.nCol == 0.0) {
    job.Say(text, options.oFont, style);  // Only the device knows where the pen is, so this is always drawn.
  } else {
    print_at_column(std::move(text), options.nCol.value_or(0) + settings().margin, style, options);
  }
}

}  // namespace

double columns_to_pixels(double columns, const TPrinter& oPrn) {
  return columns * oPrn.nHorzRes() / kGridColumns;
}

double lines_to_pixels(double lines, const TPrinter& oPrn) { return lines * oPrn.nVertRes() / kGridLines; }

double SETPROW(std::optional<double> nRow) { return print_row = nRow.value_or(print_row); }

double PFEED(std::optional<double> nFeed) { return feed_factor = nFeed.value_or(feed_factor); }

void new_lines(std::size_t count, const TPrinter& oPrn) {
  const double first_line = lines_to_pixels(kFirstLineOfPage, oPrn);
  const double step = lines_to_pixels(feed_factor, oPrn);
  // One step at a time, so that the row is what as many single lines make of it, to the last bit. A row below
  // the top that moves down never comes back to the 0 of a fresh page, which saves the test.
  for (; count > 0 && (print_row <= 0 || step < 0); --count) {
    if (print_row == 0) print_row = first_line;
    print_row += step;
  }
  for (; count > 0; --count) print_row += step;
}

void PRINTTXT(const std::vector<std::string>& aText, const LineOptions& options) {
  move_to_line(options);
  if (!aText.empty()) print_on_line(joined(aText), options);
}

void print_line_of_any_length(std::string_view text, const LineOptions& options) {
  TPrinter& job = options.oPrn;
  const bool continues = options.nCol == 0.0;
  const double start = columns_to_pixels(options.nCol.value_or(0) + settings().margin, job);
  move_to_line(options);
  // A job's lines may run far below its page: there each costs only the placing of the pen.
  if (!continues && row_is_below_the_paper(job)) {
    job.PlacePen(print_row, start, TA_LEFT);
    return;
  }
  if (text.size() <= kLongestPiece) {
    print_on_line(text, options);
    return;
  }
  print_on_line("", options);  // Places the pen.
  const bool is_oem = ISOEM(text);
  const TextStyle style{.nClrText = options.nClrText};
  // Measured, not counted: in some fonts control bytes take no room.
  for (int width = 0; !text.empty() && width < job.nHorzRes();) {
    const std::string_view bytes = text.substr(0, kLongestPiece);
    text.remove_prefix(bytes.size());
    const std::string piece = is_oem ? OEMTOANSI(bytes) : std::string(bytes);
    if (continues) {
      job.Say(piece, options.oFont, style);
    } else {
      say_at_pen(piece, {.x = start + width, .alignment = TA_LEFT}, style, options);
    }
    width += job.GetTextWidth(piece, options.oFont);
  }
}

}  // namespace voltarix
