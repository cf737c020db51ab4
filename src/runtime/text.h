#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts are single bytes in Windows-1252. A blank is the byte 32 and nothing else.
namespace voltarix {

/// The `a = b` of texts: true when `text` begins with `prefix`; an empty prefix matches everything.
inline bool prefix_equal(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

/// The order that goes with `prefix_equal`: below, at or above 0 as `text`, cut to the length of `prefix`,
/// sorts before, with or after it.
inline int prefix_compare(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()).compare(prefix);
}

/// True when the text holds nothing but blanks, tabs and line ends; what EMPTY says of a text.
bool is_blank(std::string_view text);

std::string SPACE(std::size_t count);
std::string LTRIM(std::string_view text);
std::string RTRIM(std::string_view text);
std::string ALLTRIM(std::string_view text);

/// The text filled to `length` on the right, on the left or on both sides; a longer text loses its end.
std::string PADR(std::string_view text, std::size_t length, char fill = ' ');
std::string PADL(std::string_view text, std::size_t length, char fill = ' ');
std::string PADC(std::string_view text, std::size_t length, char fill = ' ');

/// Letters include the accented ones of Windows-1252.
char UPPER(char character);
char LOWER(char character);
std::string UPPER(std::string_view text);
std::string LOWER(std::string_view text);
bool ISALPHA(char character);
inline bool ISDIGIT(char character) { return character >= '0' && character <= '9'; }

/// Replaces every `from` by `to`, left to right. An empty `from` changes nothing.
std::string STRTRAN(std::string_view text, std::string_view from, std::string_view to = {});

/// The part number `position` (from 1) of a text cut at each separator; empty when there is none.
std::string STRTOKEN(std::string_view text, int position, char separator);

/// Whether the whole text fits a mask in which "*" stands for any run and "?" for any one character.
bool matches_mask(std::string_view text, std::string_view mask);

}  // namespace voltarix
