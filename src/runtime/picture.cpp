#include "runtime/picture.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "runtime/settings.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

constexpr std::size_t kNowhere = std::string::npos;

struct Picture {
  std::string functions;  ///< In capitals, without "S" and its count.
  std::string mask;
  std::size_t longest = 0;  ///< The count after "S"; 0 for none.

  /// Whether any of these function letters is given.
  bool has(std::string_view letters) const { return functions.find_first_of(letters) != kNowhere; }
};

std::string date_mask() {
  std::string mask = UPPER(settings().date_format);
  std::ranges::replace_if(mask, ISALPHA, '9');
  return mask;
}

Picture parse_picture(std::string_view text) {
  if (!text.starts_with('@')) return {.mask = std::string(text)};
  const std::size_t blank = std::min(text.find(' '), text.size());
  Picture picture{.functions = UPPER(text.substr(0, blank)),
                  .mask = std::string(text.substr(std::min(blank + 1, text.size())))};
  if (const std::size_t letter = picture.functions.find('S'); letter != kNowhere) {
    const std::string_view count = std::string_view(picture.functions).substr(letter + 1);
    const char* end = std::from_chars(count.data(), count.data() + count.size(), picture.longest).ptr;
    picture.functions.erase(letter, static_cast<std::size_t>(end - count.data()) + 1);
  }
  if (picture.has("D")) picture.mask = date_mask();
  return picture;
}

std::string format_text(std::string_view text, const Picture& picture) {
  if (picture.mask.empty()) return std::string(text);
  const bool inserting = picture.has("R");
  std::string result = inserting ? picture.mask : picture.mask.substr(0, text.size());
  std::size_t next = 0;
  for (char& position : result) {
    if (is_character_place(position)) {
      const char character = next < text.size() ? text[next] : ' ';
      position = position == '!' ? UPPER(character) : character;
      ++next;
    } else if (!inserting) {
      ++next;
    }
  }
  return result;
}

bool takes_digit(char position) { return std::string_view("9#*$").find(position) != kNowhere; }

std::size_t digit_places(std::string_view mask) {
  return static_cast<std::size_t>(std::ranges::count_if(mask, takes_digit));
}

/// What a digit position shows when the number does not reach it.
char fill_of(char position) { return position == '*' || position == '$' ? position : ' '; }

/// Right-aligns `digits`, which may begin with a sign and are no more than the mask has places for.
std::string format_whole_part(std::string_view digits, std::string_view mask) {
  std::string result(mask);
  for (std::size_t index = mask.size(); index-- > 0;) {
    const bool separator = mask[index] == ',';
    if (!separator && !takes_digit(mask[index])) continue;
    if (digits.empty()) {
      result[index] = fill_of(mask[separator && index > 0 ? index - 1 : index]);
    } else if (!separator || !ISDIGIT(digits.back())) {
      result[index] = digits.back();
      digits.remove_suffix(1);
    }
  }
  return result;
}

std::string format_decimals(std::string_view digits, std::string_view mask) {
  std::string result(mask);
  std::size_t next = 0;
  for (char& position : result) {
    if (takes_digit(position)) position = digits[next++];
  }
  return result;
}

/// What stands before the first digit of a negative number.
std::string_view leading_sign(const Picture& picture) {
  if (picture.has("()")) return "(";
  return picture.has("X") ? "" : "-";
}

/// What follows the mask: blanks where it does not apply, so that a column of numbers stays aligned.
std::string trailing_sign(const Picture& picture, bool positive, bool negative) {
  std::string text;
  if (picture.has("()")) text = negative ? ")" : " ";
  if (picture.has("C") && positive) return text + " CR";
  if (picture.has("X") && negative) return text + " DB";
  return picture.has("CX") ? text + "   " : text;
}

/// Puts a number, as `decimal_text` gives it with the mask's decimals, into the mask; nothing when it is too
/// wide.
std::optional<std::string> fill_number_mask(std::string_view number, std::string_view mask,
                                            const Picture& picture) {
  const std::string_view whole_mask = mask.substr(0, mask.find('.'));
  const std::size_t places = digit_places(whole_mask);
  const std::string_view sign = number.starts_with('-') ? leading_sign(picture) : "";
  if (number.starts_with('-')) number.remove_prefix(1);
  const std::size_t point = number.find('.');
  std::string whole(number.substr(0, point));
  if (whole == "0" && point != kNowhere && places <= sign.size()) whole.clear();
  if (number.empty() || sign.size() + whole.size() > places) return std::nullopt;

  if (picture.has("L0")) whole = PADL(whole, places - sign.size(), '0');
  std::string result = format_whole_part(std::string(sign) + whole, whole_mask);
  if (picture.has("(") && !sign.empty() && result.starts_with(' ')) {
    std::swap(result.front(), result[result.rfind('(')]);
  }
  return result + format_decimals(number.substr(point + 1), mask.substr(whole_mask.size()));
}

std::string overflow_text(std::string mask) {
  std::ranges::replace_if(
      mask, [](char position) { return takes_digit(position) || position == ','; }, '*');
  return mask;
}

std::string own_mask(const Number& number) {
  std::string mask = PADR({}, static_cast<std::size_t>(number.whole_width()), '9');
  if (number.decimals > 0) mask += PADR(".", static_cast<std::size_t>(number.decimals) + 1, '9');
  return mask;
}

void swap_point_and_comma(std::string& text) {
  for (char& character : text) {
    if (character == '.' || character == ',') character = character == '.' ? ',' : '.';
  }
}

std::string format_number(const Number& number, const Picture& picture) {
  const std::string mask = picture.mask.empty() ? own_mask(number) : picture.mask;
  const std::size_t decimals = digit_places(mask.substr(std::min(mask.find('.'), mask.size())));
  const std::string digits = decimal_text(number.value, static_cast<int>(decimals));
  std::string result = fill_number_mask(digits, mask, picture).value_or(overflow_text(mask));
  if (picture.has("E")) swap_point_and_comma(result);
  const bool negative = digits.starts_with('-');
  const bool positive = !negative && digits.find_first_of("123456789") != kNowhere;
  return result + trailing_sign(picture, positive, negative);
}

std::string format_date(Date date, const Picture& picture) {
  const std::string format = UPPER(settings().date_format);
  if (!picture.has("E") || format.starts_with('D')) return DTOC(date);
  return DTOC(date, format.find("YYYY") == kNowhere ? "dd/mm/yy" : "dd/mm/yyyy");
}

std::string format_logical(bool logical, const Picture& picture) {
  std::string result = picture.mask.empty() ? "L" : picture.mask;
  const auto position = std::ranges::find_if(result, is_character_place);
  if (position == result.end()) return result;
  const std::string_view letters = *position == 'Y' ? "NY" : "FT";
  *position = letters[logical ? 1 : 0];
  std::replace_if(position + 1, result.end(), is_character_place, ' ');
  return result;
}

std::string format_value(const Value& value, const Picture& picture) {
  if (value.is_text()) return format_text(value.text(), picture);
  if (value.is_number()) return format_number(value.shaped_number(), picture);
  if (value.is_date()) return format_date(value.date(), picture);
  if (value.is_logical()) return format_logical(value.logical(), picture);
  return value.is_nil() ? std::string() : display_text(value);
}

}  // namespace

bool is_character_place(char mask_character) {
  return std::string_view("ANX9#LY!").find(mask_character) != kNowhere;
}

std::string TRANSFORM(const Value& value, std::string_view picture) {
  const Picture parsed = parse_picture(picture);
  std::string text = format_value(value, parsed);
  if (parsed.has("!")) text = UPPER(text);
  if (parsed.has("Z") && EMPTY(value)) text = SPACE(text.size());
  if (parsed.has("B")) text = PADR(LTRIM(text), text.size());
  return parsed.longest > 0 ? text.substr(0, parsed.longest) : text;
}

}  // namespace voltarix
