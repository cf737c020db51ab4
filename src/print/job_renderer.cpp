#include "print/job_renderer.h"

#include <optional>
#include <utility>

#include "library/core/messages.h"
#include "print/escp_decoder.h"
#include "print/line_printer.h"
#include "print/printer.h"
#include "runtime/call_site.h"
#include "runtime/file_names.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "system/file_system.h"
#include "win32/files.h"

namespace voltarix {
namespace {

constexpr int kTextPoints = 12;
constexpr int kStartRow = 200;
constexpr int kLeftMargin = 60;

// The print row 0 would stand for "two lines down".
constexpr double kTopEdge = 0.1;

/// Draws what the decoder finds on the current page of a job.
class PageOutput : public EscpOutput {
 public:
  PageOutput(TPrinter& job, const TBrush& brush, const TFont& font, CallSite& site)
      : job_(job), brush_(brush), font_(font), site_(site) {}

  void FillDot(const EscpDot& dot) override {
    site_.here();
    job_.FillRect({.nTop = static_cast<double>(dot.top),
                   .nLeft = static_cast<double>(dot.left),
                   .nBottom = static_cast<double>(dot.bottom),
                   .nRight = static_cast<double>(dot.right)},
                  brush_);
  }

  void SetFeedFactor(double factor) override { PFEED(factor); }

  void PrintLine(std::string_view text, double column) override {
    site_.here();
    LineOptions placement{.oPrn = job_, .oFont = font_};
    // To the line printer column 0 means "continue"; a plain new line starts there anyway.
    if (column != 0) {
      PRINTTXT({}, placement);
      placement.nCol = column;
    }
    print_line_of_any_length(text, placement);
  }

  void PrintBlankLines(std::size_t count, double column) override {
    // Only where the last one leaves the pen can matter.
    new_lines(count - 1, job_);
    PrintLine({}, column);
  }

 private:
  TPrinter& job_;
  const TBrush& brush_;
  const TFont& font_;
  CallSite& site_;
};

/// Renders the bytes of a job file on the current page.
void STAMPA(std::string cJob, TPrinter& oPrn, const TBrush& oBrush, const TFont& oFont, int nStartRow,
            int nLeftMargin) {
  CallSite site("STAMPA");
  settings().margin = 0;
  SETPROW(kTopEdge);
  PageOutput output(oPrn, oBrush, oFont, site);
  decode_escp(std::move(cJob), {.row = nStartRow, .left_margin = nLeftMargin}, output);
}

/// A wildcard, the name of a folder, and a name that ends as a folder's does, can name no single job. The "?"
/// of a name that begins "\\?\" is no wildcard, and one in a folder Windows refuses.
bool names_no_single_file(const std::string& name) {
  if (file_name_part(name).find_first_of("*?") != std::string::npos || name.ends_with('\\') ||
      name.ends_with('/'))
    return true;
  const DWORD attributes = GETFILEATTRIBUTES(name);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

void MAIN(const std::string& cFile, const std::string& cDocument) {
  CallSite site("MAIN");
  // Read before the document is started, so that an unreadable file leaves nothing in the spooler. Only a job
  // that is not there prints a blank page: one whose name Windows cannot look up may well exist.
  std::optional<std::string> job;
  if (!names_no_single_file(cFile)) {
    job = look_up_file(cFile) == false ? std::string() : MEMOREAD(cFile);
  }
  if (!job) {
    POPMSG("Impossibile aprire il file " + UPPER(cFile) + ".", kMessageInfo);
    return;
  }

  site.here();
  const TBrush oBrush(RGB(0, 0, 0));
  TPrinter oPrn(cDocument);
  const TFont oFont("Courier", 0, -kTextPoints, {.nLogPixelY = oPrn.nLogPixelY()});
  site.here();
  oPrn.StartPage();
  STAMPA(std::move(*job), oPrn, oBrush, oFont, kStartRow, kLeftMargin);
  site.here();
  oPrn.EndPage();
  SETPROW(0);
  site.here();
  oPrn.End();
}

}  // namespace voltarix
