// Any bytes are a job: decoding must end, stay in bounds, and print only what the job can account for.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "print/escp_decoder.h"

namespace voltarix {
namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

class CheckedOutput : public EscpOutput {
 public:
  explicit CheckedOutput(std::string_view job) : unread_(job), dots_left_(8 * job.size()) {}

  void FillDot(const EscpDot& dot) override {
    const int height = dot.bottom - dot.top;
    require(dot.top >= 0 && dot.left >= 0 && dot.right - dot.left == 5 && (height == 6 || height == 7));
    require(dots_left_-- > 0);
  }

  void SetFeedFactor(double factor) override { require(factor > 0); }

  /// The lines and their line feeds must be bytes of the job, in its order.
  void PrintLine(std::string_view text, double column) override {
    require(column >= 0);
    for (const char byte : text) SkipPast(byte);
    SkipPast('\n');
  }

 private:
  void SkipPast(char byte) {
    const std::size_t found = unread_.find(byte);
    require(found != std::string_view::npos);
    unread_.remove_prefix(found + 1);
  }

  std::string_view unread_;
  std::size_t dots_left_;
};

}  // namespace
}  // namespace voltarix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string job(data, data + size);
  voltarix::CheckedOutput output(job);
  voltarix::decode_escp(job, {.row = 200, .left_margin = 60}, output);
  return 0;
}
