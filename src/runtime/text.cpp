#include "runtime/text.h"

#include <algorithm>
#include <array>

namespace voltarix {
namespace {

constexpr std::size_t kNowhere = std::string_view::npos;

struct CaseTables {
  std::array<char, 256> upper{};
  std::array<char, 256> lower{};
};

constexpr CaseTables make_case_tables() {
  CaseTables tables;
  for (std::size_t code = 0; code < tables.upper.size(); ++code) {
    tables.upper[code] = tables.lower[code] = static_cast<char>(code);
  }
  const auto pair = [&tables](std::size_t capital, std::size_t small) {
    tables.upper[small] = static_cast<char>(capital);
    tables.lower[capital] = static_cast<char>(small);
  };
  constexpr std::size_t kToSmall = 'a' - 'A';
  constexpr std::size_t kMultiplicationSign = 0xD7;
  for (std::size_t code = 'A'; code <= 'Z'; ++code) pair(code, code + kToSmall);
  for (std::size_t code = 0xC0; code <= 0xDE; ++code) {  // A with grave to thorn
    if (code != kMultiplicationSign) pair(code, code + kToSmall);
  }
  pair(0x8A, 0x9A);  // S with caron
  pair(0x8C, 0x9C);  // OE
  pair(0x8E, 0x9E);  // Z with caron
  pair(0x9F, 0xFF);  // Y with diaeresis
  return tables;
}

constexpr CaseTables kCase = make_case_tables();

std::string_view without_leading_blanks(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string_view without_trailing_blanks(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

/// The text within `length` characters, after `before` of the fill.
std::string padded(std::string_view text, std::size_t length, std::size_t before, char fill) {
  std::string result(length, fill);
  text.copy(result.data() + before, length - before);
  return result;
}

std::size_t room_left(std::string_view text, std::size_t length) {
  return length - std::min(length, text.size());
}

}  // namespace

bool is_blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == kNowhere; }

std::string SPACE(std::size_t count) { return padded({}, count, 0, ' '); }

std::string LTRIM(std::string_view text) { return std::string(without_leading_blanks(text)); }

std::string RTRIM(std::string_view text) { return std::string(without_trailing_blanks(text)); }

std::string ALLTRIM(std::string_view text) { return LTRIM(without_trailing_blanks(text)); }

std::string PADR(std::string_view text, std::size_t length, char fill) {
  return padded(text, length, 0, fill);
}

std::string PADL(std::string_view text, std::size_t length, char fill) {
  return padded(text, length, room_left(text, length), fill);
}

std::string PADC(std::string_view text, std::size_t length, char fill) {
  return padded(text, length, room_left(text, length) / 2, fill);
}

char UPPER(char character) { return kCase.upper[static_cast<unsigned char>(character)]; }

char LOWER(char character) { return kCase.lower[static_cast<unsigned char>(character)]; }

std::string UPPER(std::string_view text) {
  std::string result(text);
  for (char& character : result) character = UPPER(character);
  return result;
}

std::string LOWER(std::string_view text) {
  std::string result(text);
  for (char& character : result) character = LOWER(character);
  return result;
}

bool ISALPHA(char character) {
  constexpr char kSharpS = '\xDF';  // The one letter without a capital.
  return UPPER(character) != LOWER(character) || character == kSharpS;
}

std::string STRTRAN(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  for (std::size_t found = 0; !from.empty() && (found = text.find(from)) != kNowhere;) {
    result.append(text.substr(0, found)).append(to);
    text.remove_prefix(found + from.size());
  }
  result.append(text);
  return result;
}

std::string STRTOKEN(std::string_view text, int position, char separator) {
  if (position < 1) return {};
  for (; position > 1; --position) {
    const std::size_t found = text.find(separator);
    if (found == kNowhere) return {};
    text.remove_prefix(found + 1);
  }
  return std::string(text.substr(0, text.find(separator)));
}

bool matches_mask(std::string_view text, std::string_view mask) {
  // Only the latest "*" ever needs to take more, so there is no recursion.
  std::size_t in_mask = 0;
  std::size_t after_star = kNowhere;
  std::size_t star_end = 0;
  for (std::size_t in_text = 0; in_text < text.size();) {
    if (in_mask < mask.size() && mask[in_mask] == '*') {
      after_star = ++in_mask;
      star_end = in_text;
    } else if (in_mask < mask.size() && (mask[in_mask] == '?' || mask[in_mask] == text[in_text])) {
      ++in_mask;
      ++in_text;
    } else if (after_star != kNowhere) {
      in_mask = after_star;
      in_text = ++star_end;
    } else {
      return false;
    }
  }
  return mask.find_first_not_of('*', in_mask) == kNowhere;
}

}  // namespace voltarix
