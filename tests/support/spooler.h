#pragma once

#include <windows.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// What left the spooler, as Ghostscript reads it. Positions are device pixels of the job's printer from the
// corner of its printable area; pages count from 1; texts are in Windows-1252.

namespace voltarix::test {

/// The virtual printers. The first is the default one.
inline constexpr const char* kPrinter600 = "A4 600 dpi";
inline constexpr const char* kPrinter300 = "A4 300 dpi";

/// The right and bottom edges are outside it.
struct Area {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;

  auto operator<=>(const Area&) const = default;  // NOLINT(modernize-use-nullptr): false alarm
};
std::ostream& operator<<(std::ostream& out, const Area& area);

/// The printable area of the default printer.
inline constexpr Area kPage600{.bottom = 6816, .right = 4758};

/// Characters that follow each other without a blank or a gap.
struct PrintedWord {
  std::string text;
  int left = 0;
  int right = 0;
  int baseline = 0;

  bool operator==(const PrintedWord&) const = default;
};
std::ostream& operator<<(std::ostream& out, const PrintedWord& word);

/// What was drawn on a page, in the order of drawing and whether or not clipping hides it.
struct PrintedPage {
  std::vector<PrintedWord> words;
  std::vector<Area> fills;  ///< The bounds of each filled shape: dots, rectangles, backgrounds of text.

  /// The first word with this text. Throws when there is none.
  const PrintedWord& word(const std::string& text) const;

  /// The words of each baseline, from the top down and from left to right, joined by single blanks.
  std::vector<std::string> lines() const;
};

/// A part of a page as it is on the paper.
class PagePixels {
 public:
  PagePixels(Area area, std::string rgb) : area_(area), rgb_(std::move(rgb)) {}

  /// The position is that on the page, and must lie in the part.
  COLORREF at(int row, int column) const;

  /// The bounds of all that is not white. Nothing when the part is blank.
  std::optional<Area> ink() const;

 private:
  Area area_;
  std::string rgb_;
};

/// One document. It can be read while its Spooler lives.
class SpooledJob {
 public:
  explicit SpooledJob(std::string file);

  const std::string& title() const { return title_; }
  int page_count() const { return static_cast<int>(pages_.size()); }
  const PrintedPage& page(int number) const { return pages_.at(number - 1); }

  /// Renders a part of a page. A whole page at 600 dpi takes 100 MB, so ask for what the test looks at.
  PagePixels pixels(int page, Area area) const;

 private:
  std::string file_;
  std::string title_;
  std::vector<PrintedPage> pages_;
};

/// The jobs that any process prints on the virtual printers while the object lives.
class Spooler {
 public:
  Spooler();

  /// Waits for the next job. Throws when none arrives.
  SpooledJob next_job();

  /// Whether a job is there that `next_job` has not given yet. A job is there once EndDoc has returned.
  bool has_job() const;

 private:
  std::string next_file() const;

  int taken_ = 0;
};

/// While it lives, the spooler refuses to start a document, as it does when its disk is full.
class SpoolerOutage {
 public:
  SpoolerOutage();
  ~SpoolerOutage();
  SpoolerOutage(const SpoolerOutage&) = delete;
  SpoolerOutage& operator=(const SpoolerOutage&) = delete;
};

}  // namespace voltarix::test
