// The cost of a text job that runs far below the paper, and of one of bare line feeds: its page shows only
// the lines that fit.

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "bench/support/measure.h"
#include "print/job_renderer.h"

namespace voltarix::bench {
namespace {

constexpr int kLongJobLines = 200'000;
constexpr int kLinesOnThePage = 66;
constexpr int kRounds = 3;
constexpr const char* kLine = "CF-114 Caffè arabica del Perù   kg   12   24,80   297,60  22%\r\n";

// Where the virtual printers file what they receive.
const std::filesystem::path kSpoolFolder = R"(C:\spool)";

/// A job file, for as long as the object lives.
class JobFile {
 public:
  JobFile(const std::string& name, const std::string& bytes)
      : path_(std::filesystem::temp_directory_path() / name) {
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~JobFile() { std::filesystem::remove(path_); }
  JobFile(const JobFile&) = delete;
  JobFile& operator=(const JobFile&) = delete;

  void Print() const { MAIN(path_.string(), "Bench"); }

 private:
  std::filesystem::path path_;
};

std::string text_lines(int count) {
  std::string text;
  for (int line = 0; line < count; ++line) text += kLine;
  return text;
}

void empty_spool_folder() {
  for (const auto& file : std::filesystem::directory_iterator(kSpoolFolder)) std::filesystem::remove(file);
}

/// The bytes that the printer's port receives for the job, which is alone in the spool folder once complete.
/// Throws when nothing arrives.
double spooled_bytes(const JobFile& job) {
  empty_spool_folder();
  job.Print();
  const std::filesystem::path document = kSpoolFolder / "1.ps";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  while (!std::filesystem::exists(document) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!std::filesystem::exists(document)) throw std::runtime_error("the job did not reach the spooler");
  const auto size = static_cast<double>(std::filesystem::file_size(document));
  empty_spool_folder();
  return size;
}

void measure_long_job(Report& report) {
  const std::string lines = text_lines(kLongJobLines);
  const JobFile long_job("LONGTEXT.PRN", lines);
  const JobFile line_feeds("FEEDS.PRN", std::string(lines.size(), '\n'));
  const JobFile first_page("FIRSTPAGE.PRN", text_lines(kLinesOnThePage));

  report.at_most("Job of bare line feeds / job of as many bytes of text lines",
                 time_ratio([&] { line_feeds.Print(); }, [&] { long_job.Print(); }, kRounds), 2);
  const double first_page_bytes = spooled_bytes(first_page);
  report.at_most("Spooled bytes of a job of 200,000 text lines / of its first page alone",
                 spooled_bytes(long_job) / first_page_bytes, 2);
}

}  // namespace
}  // namespace voltarix::bench

int main() {
  voltarix::bench::Report report;
  voltarix::bench::measure_long_job(report);
  return report.exit_code();
}
