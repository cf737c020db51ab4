// The cost of rendering a job and of wrapping a text, on the default printer.

#include <windows.h>
// psapi.h needs windows.h before it.
#include <psapi.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/measure.h"
#include "kit/printing.h"
#include "print/job_renderer.h"
#include "print/memo.h"

namespace voltarix::bench {
namespace {

constexpr int kBandColumns = 625;
constexpr int kBandDots = 8 * kBandColumns;
constexpr int kPageBands = 200'000 / kBandDots;
constexpr double kMegabyte = 1 << 20;

/// A job file of solid bands, one below the other, for as long as the object lives.
class JobFile {
 public:
  /// `padding` is that many bytes of empty images and of one endless text line.
  explicit JobFile(int bands, std::size_t padding = 0)
      : path_(std::filesystem::temp_directory_path() / ("BENCH" + std::to_string(bands + padding) + ".PRN")) {
    std::ofstream file(path_, std::ios::binary);
    for (int band = 0; band < bands; ++band) file << Image('\xFF') << "\r\033J\030";
    const std::string filler = Image('\0') + '\r' + std::string(kBandColumns, 'x');
    for (std::size_t written = 0; written < padding; written += filler.size()) file << filler;
    if (padding > 0) file << '\n';
  }
  ~JobFile() { DeleteFileW(path_.c_str()); }
  JobFile(const JobFile&) = delete;
  JobFile& operator=(const JobFile&) = delete;

  void Print() const { MAIN(path_.string(), "Bench"); }
  double size() const { return static_cast<double>(std::filesystem::file_size(path_)); }

 private:
  static std::string Image(char pins) {
    return std::string{'\033', 'L', kBandColumns % 256, kBandColumns / 256} + std::string(kBandColumns, pins);
  }

  std::filesystem::path path_;
};

/// The same dots as a job of these bands, with nothing but the Windows calls.
void print_bare(int bands) {
  const OwnedDC printer = GETPRINTDEFAULT();
  const DOCINFOA document{.cbSize = sizeof(DOCINFOA), .lpszDocName = "Bench"};
  auto* const black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  StartDocA(printer.get(), &document);
  StartPage(printer.get());
  for (int band = 0; band < bands; ++band) {
    for (int dot = 0; dot < kBandDots; ++dot) {
      const int left = 60 + 5 * (dot / 8);
      const int twelfths = 2400 + 100 * (8 * band + dot % 8);
      const RECT area{left, (twelfths + 6) / 12, left + 5, (twelfths + 81) / 12};
      FillRect(printer.get(), &area, black);
    }
  }
  EndPage(printer.get());
  EndDoc(printer.get());
}

PROCESS_MEMORY_COUNTERS memory() {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters;
}

void measure_memory(Report& report) {
  JobFile(1).Print();  // Loads the driver, the fonts and the dialog, which cost the same for every job.
  const JobFile large(kPageBands, 64 << 20);
  const std::size_t before = memory().WorkingSetSize;
  large.Print();
  const auto growth = static_cast<double>(memory().PeakWorkingSetSize - before);
  report.at_most("Job of 64 MB: growth of memory / (its size + 16 MB)",
                 growth / (large.size() + 16 * kMegabyte), 1);
}

void measure_rendering(Report& report) {
  const JobFile page(kPageBands);
  const JobFile tenth(kPageBands / 10);
  report.at_most("Page of 200,000 dots / bare FillRect loop",
                 time_ratio([&] { page.Print(); }, [] { print_bare(kPageBands); }, 7), 1.10);
  report.at_most("Page of 200,000 dots / page of 20,000",
                 time_ratio([&] { page.Print(); }, [&] { tenth.Print(); }), 11);
}

void measure_word_wrap(Report& report) {
  const TPrinter oPrn("Bench", {.lPreview = true});
  const TFont oFont("Arial", 0, -10, {.nLogPixelY = oPrn.nLogPixelY()});
  std::string text;
  while (text.size() < 1'000'000) text += "La merce viaggia a rischio e pericolo del committente. ";
  const auto wrap = [&](std::size_t size) {
    return [&, size] { AMEMOLINE(std::string_view(text).substr(0, size), 70, oPrn, oFont); };
  };
  report.at_most("AMEMOLINE of a paragraph of 1 MB / of 100 kB",
                 time_ratio(wrap(1'000'000), wrap(100'000), 7), 12);
}

}  // namespace
}  // namespace voltarix::bench

int main() {
  voltarix::bench::Report report;
  voltarix::bench::measure_memory(report);  // First, while the process's peak is still low.
  voltarix::bench::measure_rendering(report);
  voltarix::bench::measure_word_wrap(report);
  return report.exit_code();
}
