#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace voltarix {

/// The lines of a text, none longer than `width` and none padded. A line ends at CR LF, and a word that would
/// cross the width goes to the next line (a longer word is cut). A tab becomes blanks up to the next multiple
/// of four columns. An empty text has no line, and a final CR LF starts none.
std::vector<std::string> memo_lines(std::string_view text, std::size_t width);

std::size_t MLCOUNT(std::string_view text, std::size_t width);

/// Line `number` (from 1), padded with blanks to `width`; empty when there is no such line. Each call reads
/// the text from its start: to visit every line use `memo_lines`.
std::string MEMOLINE(std::string_view text, std::size_t width, std::size_t number);

}  // namespace voltarix
