/*
 * Turns printed PostScript jobs into data that a test can compare. Spooler hands out the numbered
 * files in order, and the constructor of SpooledJob reads the title from the file's text and the
 * words and fills from a trace that Ghostscript writes while it runs the pages. PagePixels come
 * from a further run of Ghostscript at each call of pixels(), so the job's file must still exist
 * then. Failures of the job or the tool surface as exceptions, not as empty results.
 */
#include "tests/support/spooler.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "runtime/text.h"
#include "tests/support/host_shell.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wait_for.h"

namespace voltarix::test {
namespace {

constexpr const char* kArrivedJobs = R"(C:\spool\)";
constexpr const char* kJobsInProgress = R"(C:\windows\system32\spool\printers)";
constexpr const char* kJobsInProgressAside = R"(C:\windows\system32\spool\printers.aside)";
constexpr const char* kGhostscript = "gs -q -dBATCH -dNOPAUSE ";
constexpr int kBytesPerPixel = 3;

/// The text of a PostScript string, in which a backslash comes before three octal digits or a literal.
std::string unescaped(const std::string& text) {
  std::string plain;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool escape = text[at] == '\\';
    if (escape) ++at;
    // For \351, `at` stands on the 3, the digits give octal 351 = 233, and the two added here plus
    // the loop's own step move past the 1. After any other escape the next character is taken as
    // it is.
    if (escape && ISDIGIT(text[at])) {
      plain += static_cast<char>(std::stoi(text.substr(at, 3), nullptr, 8));
      at += 2;
    } else {
      plain += text[at];
    }
  }
  return plain;
}

/// The driver writes a title in parentheses when it needs escapes, and as it is otherwise.
std::string read_title(const std::string& postscript) {
  const std::string key = "%%Title: ";
  const std::size_t found = postscript.find(key);
  if (found == std::string::npos) return {};
  const std::size_t start = found + key.size();
  // Without a line end, npos - start still exceeds what is left, so substr takes the rest of the
  // file.
  const std::string title = postscript.substr(start, postscript.find('\n', start) - start);
  return title.starts_with('(') ? unescaped(title.substr(1, title.size() - 2)) : title;
}

char to_windows_character(int unicode) {
  const auto wide = static_cast<wchar_t>(unicode);
  char narrow = '?';
  WideCharToMultiByte(CP_ACP, 0, &wide, 1, &narrow, 1, nullptr, nullptr);
  return narrow;
}

void add_glyph(std::istream& trace, std::vector<PrintedWord>& words) {
  int unicode = 0;
  PrintedWord glyph;
  // The trace gives x and y for both ends of a glyph; the second y overwrites the first in
  // `baseline`.
  trace >> unicode >> glyph.left >> glyph.baseline >> glyph.right >> glyph.baseline;
  if (unicode == ' ') return;
  // Rounding may part neighbours by up to 2 pixels: after a word that ends at 100, a glyph at 102
  // continues it and one at 103 starts another. A blank adds no text, but the room it takes
  // separates the words.
  const bool continues = !words.empty() && words.back().baseline == glyph.baseline &&
                         std::abs(words.back().right - glyph.left) <= 2;
  if (!continues) words.push_back(glyph);
  words.back().text += to_windows_character(unicode);
  words.back().right = glyph.right;
}

std::vector<PrintedPage> read_pages(const std::string& file) {
  // A device of 600 dpi keeps the interpreter's rounding well below a pixel of the job.
  std::istringstream trace(host_shell(
      std::string(kGhostscript) +
      "-sDEVICE=nullpage -r600 '" VOLTARIX_SOURCE_DIR "/tests/support/trace_pages.ps' " + host_path(file)));
  std::vector<PrintedPage> pages;
  PrintedPage page;
  for (std::string event; trace >> event;) {
    if (event == "glyph") {
      add_glyph(trace, page.words);
    } else if (event == "fill") {
      Area& area = page.fills.emplace_back();
      // The trace puts x before y, unlike the order of the members in Area.
      trace >> area.left >> area.top >> area.right >> area.bottom;
    } else if (event == "page") {
      // A page counts only once its own event arrives; the exchange leaves an empty one for the
      // drawing that follows.
      pages.push_back(std::exchange(page, {}));
    } else {
      throw std::runtime_error("unexpected output of Ghostscript: " + event);
    }
  }
  return pages;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Area& area) {
  return out << '{' << area.top << ", " << area.left << ", " << area.bottom << ", " << area.right << '}';
}

std::ostream& operator<<(std::ostream& out, const PrintedWord& word) {
  return out << '"' << word.text << "\" from " << word.left << " to " << word.right << " on "
             << word.baseline;
}

const PrintedWord& PrintedPage::word(const std::string& text) const {
  const auto found = std::ranges::find(words, text, &PrintedWord::text);
  if (found == words.end()) throw std::runtime_error("the page has no word " + text);
  return *found;
}

std::vector<std::string> PrintedPage::lines() const {
  // Baselines grow down the page, so the map's order is from the top. The multimap keeps both of
  // two words that start at the same place.
  std::map<int, std::multimap<int, std::string>> rows;
  for (const PrintedWord& word : words) rows[word.baseline].emplace(word.left, word.text);
  std::vector<std::string> lines;
  for (const auto& [baseline, row] : rows) {
    std::string& line = lines.emplace_back();
    for (const auto& [left, text] : row) line += (line.empty() ? "" : " ") + text;
  }
  return lines;
}

COLORREF PagePixels::at(int row, int column) const {
  if (row < area_.top || row >= area_.bottom || column < area_.left || column >= area_.right) {
    throw std::out_of_range("the pixel is outside the part that was rendered");
  }
  // Rows lie one after another without padding. In a part with left 20, right 50 and top 10, row
  // 11 and column 25 give 1 * 30 + 5 = pixel 35, whose bytes start at 105.
  const int pixel = (row - area_.top) * (area_.right - area_.left) + column - area_.left;
  const char* rgb = &rgb_[pixel * kBytesPerPixel];
  // RGB casts its arguments to BYTE, so a colour value above 127 survives being held in a signed
  // char.
  return RGB(rgb[0], rgb[1], rgb[2]);
}

std::optional<Area> PagePixels::ink() const {
  // Starts inside out, so that the first inked pixel sets all four edges. If none is found, top
  // stays at or below bottom on the page and the result is empty.
  Area ink{.top = area_.bottom, .left = area_.right, .bottom = area_.top, .right = area_.left};
  for (int row = area_.top; row < area_.bottom; ++row) {
    for (int column = area_.left; column < area_.right; ++column) {
      if (at(row, column) == RGB(255, 255, 255)) continue;
      ink = {std::min(ink.top, row), std::min(ink.left, column), row + 1, std::max(ink.right, column + 1)};
    }
  }
  return ink.top < ink.bottom ? std::optional(ink) : std::nullopt;
}

// file_ is declared first and so is set first; the other two must read it and not the parameter,
// which has been moved from.
SpooledJob::SpooledJob(std::string file)
    : file_(std::move(file)), title_(read_title(file_bytes(file_))), pages_(read_pages(file_)) {}

PagePixels SpooledJob::pixels(int page, Area area) const {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // Each pixel of the job becomes one of the image, and a shape covers the pixels whose centres it holds.
  std::ostringstream command;
  // Replaces the job's matrix after each page setup with a plain shift: for an area at left 100
  // and top 200, [1 0 0 1 -100 -200] brings that corner to the origin of the image, which -g cuts
  // to the area's size.
  command << "sed 's/^%%EndPageSetup/[1 0 0 1 " << -area.left << ' ' << -area.top
          << "] setmatrix 0 0 .setfilladjust2/' " << host_path(file_) << " | " << kGhostscript
          << "-sDEVICE=ppmraw -dFIXEDMEDIA -g" << width << 'x' << height << " -sPageList=" << page
          << " -o - -";
  std::string image = host_shell(command.str());
  const std::size_t size = static_cast<std::size_t>(width) * height * kBytesPerPixel;
  if (image.size() < size) throw std::runtime_error("the job has no page " + std::to_string(page));
  // The image begins with a text header of varying length, so the pixels are counted from the end:
  // 10 by 4 pixels are the last 120 bytes.
  image.erase(0, image.size() - size);
  return {area, std::move(image)};
}

// Numbers start from 1 for each Spooler, so a file left by an earlier test would pass for this
// one's first job.
Spooler::Spooler() {
  for (const auto& earlier : std::filesystem::directory_iterator(kArrivedJobs))
    std::filesystem::remove(earlier);
}

SpooledJob Spooler::next_job() {
  if (!wait_for([this] { return has_job(); })) throw std::runtime_error("no job reached the spooler");
  SpooledJob job(next_file());
  // Counted only after the job has been read; if reading throws, the next call tries the same file
  // again.
  ++taken_;
  return job;
}

bool Spooler::has_job() const { return std::filesystem::exists(next_file()); }

std::string Spooler::next_file() const { return kArrivedJobs + std::to_string(taken_ + 1) + ".ps"; }

SpoolerOutage::SpoolerOutage() { std::filesystem::rename(kJobsInProgress, kJobsInProgressAside); }

// MoveFileA reports a failure by its result, whereas the rename used above would throw out of a
// destructor.
SpoolerOutage::~SpoolerOutage() { MoveFileA(kJobsInProgressAside, kJobsInProgress); }

}  // namespace voltarix::test
