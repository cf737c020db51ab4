#include "print/word_wrap.h"

#include <algorithm>
#include <cstddef>

namespace voltarix {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kUsualLineLength = 128;

/// The longest beginning of `text` that fits, but at least one character. The search grows from the left,
/// so its cost depends on the length of the answer and not on that of the text.
std::string_view PLEFT(std::string_view text, double available, const TextWidth& width) {
  const auto fits = [&](std::size_t length) { return width(text.substr(0, length)) <= available; };
  std::size_t fitting = 0;
  std::size_t too_long = std::min(kUsualLineLength, text.size());
  while (fits(too_long)) {
    if (too_long == text.size()) return text;
    fitting = too_long;
    too_long = std::min(2 * too_long, text.size());
  }
  while (too_long - fitting > 1) {
    const std::size_t middle = fitting + (too_long - fitting) / 2;
    (fits(middle) ? fitting : too_long) = middle;
  }
  if (fitting == 0) fitting = text.starts_with(kLineEnd) ? kLineEnd.size() : 1;
  return text.substr(0, fitting);
}

struct Break {
  std::string line;
  std::size_t taken;  ///< Bytes used up: the line and the blank or line end that closes it.
};

/// Ends the line within `fitting`, the beginning of `rest` that the width holds.
Break break_line(std::string_view rest, std::string_view fitting) {
  const std::size_t length = fitting.size();
  if (fitting.ends_with(kLineEnd)) {
    return {std::string(fitting.substr(0, length - kLineEnd.size())) + kParagraphMark, length};
  }
  if (length == rest.size() || rest[length] == ' ') return {std::string(fitting), length + 1};
  const std::size_t blank = fitting.rfind(' ');
  if (blank == std::string_view::npos) return {std::string(fitting), length};
  return {std::string(fitting.substr(0, blank)), blank + 1};
}

/// Just past the first line end from `position` on, or the end of the text.
std::size_t end_of_paragraph(std::string_view text, std::size_t position) {
  const std::size_t line_end = text.find(kLineEnd, position);
  return line_end == std::string_view::npos ? text.size() : line_end + kLineEnd.size();
}

void end_with_mark(std::string& text) {
  if (!text.ends_with(kParagraphMark)) text += kParagraphMark;
}

}  // namespace

std::vector<std::string> wrap_words(std::string_view text, double available, const TextWidth& width) {
  const std::string_view words = text.substr(0, text.find_last_not_of(' ') + 1);
  std::vector<std::string> lines;
  std::size_t paragraph_end = 0;
  for (std::size_t position = 0; position < text.size();) {
    // Searched once a paragraph, not once a line: that keeps a long paragraph linear.
    if (position + kLineEnd.size() > paragraph_end) paragraph_end = end_of_paragraph(words, position);
    const std::string_view paragraph = text.substr(position, std::max(paragraph_end, position) - position);
    Break next = break_line(text.substr(position), PLEFT(paragraph, available, width));
    lines.push_back(std::move(next.line));
    position += next.taken;
  }
  if (!lines.empty()) end_with_mark(lines.back());
  return lines;
}

std::string MEMOADJ(std::string_view cText) {
  std::string marked;
  for (std::size_t position = 0; position < cText.size(); ++position) {
    if (cText.substr(position).starts_with(kLineEnd)) marked += kParagraphMark;
    marked += cText[position];
  }
  end_with_mark(marked);
  return marked;
}

}  // namespace voltarix
