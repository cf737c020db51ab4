#include "print/escp_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace voltarix {
namespace {

constexpr int kEscape = 27;

constexpr double kDotsPerInch = 600;
constexpr double kAdvanceUnitsPerInch = 216;
constexpr double kPinPitch = kDotsPerInch / 72;
constexpr double kDotWidth = kDotsPerInch / 120;
constexpr double kDotHeight = 6.25;
constexpr double kBlankWidth = kDotsPerInch / 10;
constexpr int kPins = 8;
constexpr int kTopPin = 0x80;

constexpr double kTightFeedFactor = 0.99;
constexpr double kTextColumnsPerMarginUnit = 1.1;

// Far beyond any paper. A runaway position stops here, so that it cannot wrap round onto the page.
constexpr double kFarthestPixel = 1 << 26;

int to_pixel(double position) { return static_cast<int>(std::lround(std::min(position, kFarthestPixel))); }

class Decoder {
 public:
  Decoder(std::string job, EscpStart start, EscpOutput& output)
      : job_(std::move(job)),
        output_(output),
        row_(start.row),
        column_(start.left_margin),
        left_margin_(start.left_margin) {}

  void Run() {
    while (!AtEnd()) {
      const int byte = Next();
      if (byte == kEscape) {
        Command(Next());
      } else if (byte == '\r') {
        column_ = left_margin_;
      } else if (byte == '\n') {
        PrintLine();
      } else if (byte == ' ' && !blanks_are_text_) {
        column_ += kBlankWidth;
      } else {
        Collect(byte);
      }
    }
  }

 private:
  bool AtEnd() const { return next_ == job_.size(); }

  /// A sequence that the end of the job cuts short reads zeros.
  int Next() { return AtEnd() ? 0 : static_cast<unsigned char>(job_[next_++]); }

  void Command(int letter) {
    switch (letter) {
      case 'J':
        row_ += Next() * kDotsPerInch / kAdvanceUnitsPerInch;
        break;
      case 'L':
        BitImage();
        break;
      case 'A':
        Next();  // Whatever spacing is asked for, the same one is used.
        blanks_are_text_ = true;
        output_.SetFeedFactor(kTightFeedFactor);
        break;
      case 'l':
        left_margin_ = Next();
        break;
      default:  // Ignored. Parameters that the command may have are read as ordinary bytes.
        break;
    }
  }

  void BitImage() {
    const int low = Next();
    const int high = Next();
    for (int columns = low + 256 * high; columns > 0; --columns) {
      FirePins(Next());
      column_ += kDotWidth;
    }
  }

  void FirePins(int pins) {
    for (int pin = 0; pin < kPins; ++pin) {
      if ((pins & (kTopPin >> pin)) == 0) continue;
      const double top = row_ + pin * kPinPitch;
      output_.FillDot({.top = to_pixel(top),
                       .left = to_pixel(column_),
                       .bottom = to_pixel(top + kDotHeight),
                       .right = to_pixel(column_ + kDotWidth)});
    }
  }

  // The line is gathered at the front of the job, over bytes that have been read already.
  void Collect(int byte) { job_[line_length_++] = static_cast<char>(byte); }

  /// Prints the line gathered, and the blank lines of the line feeds that follow at once, as forms space out.
  void PrintLine() {
    const double column = left_margin_ * kTextColumnsPerMarginUnit;
    output_.PrintLine({job_.data(), line_length_}, column);
    line_length_ = 0;
    const std::size_t first_blank = next_;
    while (!AtEnd() && job_[next_] == '\n') ++next_;
    if (next_ > first_blank) output_.PrintBlankLines(next_ - first_blank, column);
  }

  std::string job_;
  EscpOutput& output_;
  std::size_t next_ = 0;
  std::size_t line_length_ = 0;
  double row_;
  double column_;
  int left_margin_;
  bool blanks_are_text_ = false;  // Until the line spacing is set, blanks position the graphics.
};

}  // namespace

void decode_escp(std::string job, EscpStart start, EscpOutput& output) {
  Decoder(std::move(job), start, output).Run();
}

}  // namespace voltarix
