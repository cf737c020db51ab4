#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "print/printer.h"

// Printing line by line, in the manner of a character printer, on a grid that spans the printable area.
// The print row and the feed factor are shared by all jobs.

namespace voltarix {

inline constexpr int kGridColumns = 80;
inline constexpr int kGridLines = 66;

double columns_to_pixels(double columns, const TPrinter& oPrn);
double lines_to_pixels(double lines, const TPrinter& oPrn);

/// Sets, when given, and returns the top of the current text line in device pixels. 0 stands for a fresh
/// page, which begins two lines down; callers set it after each page.
double SETPROW(std::optional<double> nRow = {});

/// Sets, when given, and returns how many grid lines a new line advances. Every job that opens sets 1.
double PFEED(std::optional<double> nFeed = {});

/// Sets the print row when the scope ends, on every way out.
class [[nodiscard]] PrintRowAfterwards {
 public:
  explicit PrintRowAfterwards(double row) : row_(row) {}
  ~PrintRowAfterwards() { SETPROW(row_); }
  PrintRowAfterwards(const PrintRowAfterwards&) = delete;
  PrintRowAfterwards& operator=(const PrintRowAfterwards&) = delete;

 private:
  double row_;
};

/// Of `lRight`, `lCenter` and `lJustify` the first that is set applies.
struct LineOptions {
  /// Without it: a new line, from the margin. 0: go on where the last text ended, and ignore the placement
  /// below. Any other number: that column, counted from the margin, of the current line.
  std::optional<double> nCol = {};
  bool lRight = false;              ///< The text ends `nLen` columns on, by default one a character.
  std::optional<double> nLen = {};  ///< In columns.
  bool lCenter = false;             ///< Centres within `nLen` or, without it, on the page.
  TPrinter& oPrn;
  const TFont& oFont;
  /// Clips the text to this many columns; it is then neither right-aligned nor centred.
  std::optional<double> nWidth = {};
  /// Widens the blanks until the text fills `nWidth`, or reaches a right margin as wide as the left one.
  /// A line that ends with the paragraph mark loses the mark instead.
  bool lJustify = false;
  COLORREF nClrText = RGB(0, 0, 0);
  std::optional<COLORREF> nClrBack = {};  ///< Transparent without it.
};

/// Moves the print row on by `count` new lines, as that many PRINTTXT({}, ...) calls would. Nothing is drawn.
void new_lines(std::size_t count, const TPrinter& oPrn);

/// Prints the texts as one line, joined by single blanks and converted from the OEM code page if they are
/// in it. Without any text it only moves the print row.
void PRINTTXT(const std::vector<std::string>& aText, const LineOptions& options);

/// PRINTTXT for one text that is left-aligned, unclipped and transparent, and may be too long to copy or for
/// one call of the device. What lies off the paper is left out.
void print_line_of_any_length(std::string_view text, const LineOptions& options);

}  // namespace voltarix
