/*
 * Breaks text into lines of limited width. The three public functions all repeat `take_line`,
 * which shortens the view it is given, so their counts and line numbers agree for the same width.
 * Each call of it consumes at least one character, which is what ends their loops.
 */
#include "runtime/memo_lines.h"

#include <algorithm>

#include "runtime/text.h"

namespace voltarix {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kTabSize = 4;

bool is_gap(char character) { return character == ' ' || character == '\t'; }

/// Removes the first line from `rest`, which is not empty.
std::string take_line(std::string_view& rest, std::size_t width) {
  // A width of 0 would consume nothing from ordinary text, and the callers would loop forever.
  width = std::max<std::size_t>(width, 1);
  std::string line;
  // `used` counts characters of the text and `line.size()` columns; a tab makes them differ. After
  // 5 columns a tab fills up to column 8.
  std::size_t used = 0;
  std::size_t word_length = 0;
  for (; used < rest.size() && line.size() < width && !rest.substr(used).starts_with(kLineEnd); ++used) {
    if (rest[used] == '\t') {
      line.resize(std::min(width, (line.size() / kTabSize + 1) * kTabSize), ' ');
    } else {
      line += rest[used];
    }
    word_length = is_gap(rest[used]) ? 0 : word_length + 1;
  }
  if (used < rest.size() && is_gap(rest[used])) {
    ++used;  // The gap at which a full line breaks is on neither line.
  } else if (used < rest.size() && !rest.substr(used).starts_with(kLineEnd) && word_length < used) {
    // Gives the unfinished word back: "ONE TWO" at width 5 first takes "ONE T", then returns the
    // T, leaving "ONE " and "TWO".
    used -= word_length;
    line.resize(line.size() - word_length);
  }
  rest.remove_prefix(used);
  // Also applies to a line that is exactly full, which would otherwise be followed by an empty
  // one.
  if (rest.starts_with(kLineEnd)) rest.remove_prefix(kLineEnd.size());
  return line;
}

}  // namespace

std::vector<std::string> memo_lines(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  while (!text.empty()) lines.push_back(take_line(text, width));
  return lines;
}

std::size_t MLCOUNT(std::string_view text, std::size_t width) {
  std::size_t count = 0;
  for (; !text.empty(); ++count) take_line(text, width);
  return count;
}

std::string MEMOLINE(std::string_view text, std::size_t width, std::size_t number) {
  // Number 0 gives an empty result, as does a number past the last line.
  for (std::size_t current = 1; !text.empty() && current <= number; ++current) {
    const std::string line = take_line(text, width);
    if (current == number) return PADR(line, width);
  }
  return {};
}

}  // namespace voltarix
