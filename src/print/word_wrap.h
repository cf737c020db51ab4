#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace voltarix {

/// Ends the last line of a paragraph. Justified printing drops it and leaves that line as it is.
inline constexpr char kParagraphMark = '\x7f';

/// Measures a text. A text is never narrower than one of its beginnings.
using TextWidth = std::function<double(std::string_view)>;

/// Breaks `text` into lines no wider than `available`: at CR LF, else at the last blank that fits, else
/// inside the word. Paragraphs end with the mark. A line takes at least one character, whatever the width.
std::vector<std::string> wrap_words(std::string_view text, double available, const TextWidth& width);

/// The text with the paragraph mark before every CR LF and at its end.
std::string MEMOADJ(std::string_view cText);

}  // namespace voltarix
