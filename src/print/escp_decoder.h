#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace voltarix {

/// One bit-image dot in device pixels. The bottom and right edges are outside it.
struct EscpDot {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;

  bool operator==(const EscpDot&) const = default;
};

/// Receives what a job prints, in the order of its bytes.
class EscpOutput {
 public:
  virtual ~EscpOutput() = default;

  virtual void FillDot(const EscpDot& dot) = 0;

  /// Later text lines are `factor` line steps apart.
  virtual void SetFeedFactor(double factor) = 0;

  /// Starts a new text line and prints `text` on it, from `column` of the 80-column grid.
  /// `text` is valid only during the call.
  virtual void PrintLine(std::string_view text, double column) = 0;

  /// Starts `count` new text lines with nothing on them, as that many PrintLine calls with no text would. An
  /// output that can do it in one step overrides it.
  virtual void PrintBlankLines(std::size_t count, double column) {
    for (; count > 0; --count) PrintLine({}, column);
  }
};

/// Where the graphics begin, in device pixels. The left margin also places the text lines.
struct EscpStart {
  int row = 0;
  int left_margin = 0;
};

/// Interprets an ESC/P job: text, CR, LF, ESC J, ESC L, ESC A and ESC l. Any bytes are a valid job.
/// Graphics are laid out for 600 dpi and move independently of the text lines; text after the last line
/// feed is not printed. Move the job in: its storage is the only memory that decoding needs.
void decode_escp(std::string job, EscpStart start, EscpOutput& output);

}  // namespace voltarix
