#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "print/line_printer.h"
#include "print/printer.h"
#include "runtime/settings.h"
#include "tests/support/message_boxes.h"
#include "tests/support/metafile_records.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/spooler.h"
#include "tests/support/started_library.h"

namespace voltarix::test {

// 12-point Courier on the default printer, in pixels.
inline constexpr int kCharacterWidth = 60;
inline constexpr int kAscent = 83;

inline TFont courier_for(const TPrinter& job) {
  return TFont("Courier", 0, -12, {.nLogPixelY = job.nLogPixelY()});
}

/// Where a column and a line of the text grid are on the default printer.
inline int column_x(double column) { return static_cast<int>(column * kPage600.right / 80); }
inline int line_y(double line) { return static_cast<int>(line * kPage600.bottom / 66); }

/// A word in 12-point Courier whose first cell has this top left corner.
inline PrintedWord word_at(int top, int left, const std::string& text) {
  return {text, left, left + static_cast<int>(text.size()) * kCharacterWidth, top + kAscent};
}

class PrintTest : public testing::Test {
 protected:
  using Painter = std::function<void(TPrinter&, const TFont&)>;

  /// The one-page job that the drawing gives.
  SpooledJob printed(const Painter& draw) {
    TPrinter job("Prova");
    draw_page(job, draw);
    job.End();
    return spooler.next_job();
  }

  /// The records of one function that the drawing leaves in a page file.
  static std::vector<MetafileRecord> recorded(WORD function, const Painter& draw) {
    TPrinter job("Prova", {.lPreview = true});
    draw_page(job, draw);
    return metafile_records(job.aMeta.at(0), function);
  }

  static void draw_page(TPrinter& job, const Painter& draw) {
    SETPROW(0);
    job.StartPage();
    draw(job, courier_for(job));
    job.EndPage();
  }

  StartedLibrary library;
  Spooler spooler;
  MessageBoxAnswerer boxes;

 private:
  PrintRowAfterwards row_{0};
};

}  // namespace voltarix::test
