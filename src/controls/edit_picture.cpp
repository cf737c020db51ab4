#include "controls/edit_picture.h"

#include <algorithm>
#include <utility>

#include "runtime/picture.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

constexpr std::string_view kPlaceholders = "ALX9";
constexpr std::string_view kEmptyDate = "  /  /  ";
constexpr char kCapitalsFunction = '!';
constexpr char kDigitsFunction = '9';
constexpr char kDecimalComma = ',';
constexpr std::string_view kDecimalSeparators = ".,";
constexpr std::string_view kDigitPlaces = "9#*$";
constexpr char kMinus = '-';
/// What a number shows in place of its digits when it does not fit the picture.
constexpr char kOverflow = '*';

bool contains(std::string_view text, char character) {
  return text.find(character) != std::string_view::npos;
}

bool has_function(std::string_view picture, char letter) {
  return contains(picture_function(picture), letter);
}

/// For the function letters that the display honours in either case.
bool has_any_function(std::string_view picture, std::string_view letters) {
  return picture_function(picture).find_first_of(letters) != std::string_view::npos;
}

/// Whether the mask's literals stand between the text's characters ("@R") rather than in place of some.
bool inserts_literals(const Value& value, std::string_view picture) {
  return value.is_text() && has_any_function(picture, "Rr") && has_templates(picture_mask(picture));
}

/// A text as "@R" shows it: the mask up to the place that a further character would take, so that the
/// literals after the last character are shown, and no places that the text cannot fill.
std::string inserted_display(std::string_view text, std::string_view picture) {
  std::string shown = TRANSFORM(std::string(text), ALLTRIM(picture));
  const std::string_view mask = picture_mask(picture);
  std::size_t places = 0;
  for (std::size_t at = 0; at < mask.size(); ++at) {
    if (is_character_place(mask[at]) && places++ == text.size()) {
      shown.resize(std::min(at, shown.size()));
      break;
    }
  }
  return shown;
}

/// The characters that "@R" showed, without its literals; what it could not show stays as it was.
std::string without_inserted_literals(std::string_view shown, std::string_view picture,
                                      std::string_view old) {
  const std::string_view mask = picture_mask(picture);
  std::string text;
  for (std::size_t at = 0; at < std::min(shown.size(), mask.size()); ++at) {
    if (is_character_place(mask[at])) text += shown[at];
  }
  if (text.size() < old.size()) text += old.substr(text.size());
  return PADR(text, old.size());
}

/// The picture without the width that "@S" shows: with the focus the whole value is edited, and the edit
/// control scrolls it within the field.
std::string whole_width(std::string_view picture) {
  const std::string_view function = picture_function(picture);
  const std::size_t letter = function.find_first_of("Ss");
  if (letter == std::string_view::npos) return std::string(picture);
  const std::size_t end = std::min(function.find_first_not_of("0123456789", letter + 1), function.size());
  return std::string(picture).erase(letter, end - letter);
}

/// A number's mask as the plain number: its digit places, and the point before its decimals. The literals
/// between the digits would stop the reading back at the first of them, and fill characters would read as no
/// digit.
std::string plain_number_mask(std::string_view mask) {
  std::string plain;
  for (const char position : mask) {
    if (contains(kDigitPlaces, position)) {
      plain += '9';
    } else if (position == '.' && !contains(plain, '.')) {
      plain += '.';
    }
  }
  return plain;
}

/// How many decimals a number may be typed with: as many as the mask shows; any when there is no mask, as
/// the number then shows all it has.
std::optional<std::size_t> typed_decimals(std::string_view picture) {
  const std::string_view mask = picture_mask(picture);
  if (mask.empty()) return std::nullopt;
  const std::size_t point = std::min(mask.find('.'), mask.size());
  const auto is_digit_place = [](char position) { return contains(kDigitPlaces, position); };
  return static_cast<std::size_t>(std::ranges::count_if(mask.substr(point), is_digit_place));
}

/// The picture under which a number is edited, so that it reads back as it was: "Z" would hide a zero that
/// is about to be edited, the signs that "X", "C" and brackets write around it would be lost, and so would
/// whatever follows a literal of the mask.
std::string editing_picture(const Value& number, std::string_view picture) {
  std::string function(picture_function(picture));
  std::string mask = plain_number_mask(picture_mask(picture));
  // "X" writes a debit's sign after the number, where it takes none of the places for digits.
  if (has_any_function(picture, "Xx") && !mask.empty() && number.number() < 0) mask.insert(0, 1, '9');
  std::erase_if(function, [](char letter) { return contains("ZzXxCc()", letter); });
  return function.size() > 1 ? function + ' ' + mask : mask;
}

bool fits_placeholder(char character, std::string_view mask, std::size_t position) {
  if (position >= mask.size()) return true;
  if (mask[position] == 'A') return ISALPHA(character);
  return mask[position] != '9' || ISDIGIT(character);
}

/// Makes the control put `character` in the place of the one at `position`.
Keystroke overwrite(std::string text, std::size_t position, char character, std::size_t caret) {
  return {
      .prepared = EditState{std::move(text), position, position + 1}, .handed = character, .caret = caret};
}

Keystroke masked_backspace(std::string_view mask, const EditState& edit) {
  if (!has_templates(mask)) return edit.start == 0 ? Keystroke{} : Keystroke{.handed = kBackspace};

  EditState blanked = blank_selection(edit, mask);
  const std::size_t caret = skip_templates(mask, blanked.start, true);
  if (caret == 0) return {.prepared = EditState{std::move(blanked.text)}};
  return overwrite(std::move(blanked.text), caret - 1, ' ', caret - 1);
}

Keystroke text_keystroke(char character, std::string_view picture, const EditState& edit) {
  const std::string_view mask = picture_mask(picture);
  if (character == kBackspace) {
    return mask.empty() ? Keystroke{.handed = character} : masked_backspace(mask, edit);
  }

  const std::size_t position = skip_templates(mask, edit.start, false);
  const bool passes = has_function(picture, kDigitsFunction) ? ISDIGIT(character)
                                                             : fits_placeholder(character, mask, position);
  if (!passes) return {};
  if (!has_templates(mask)) return {.handed = character};
  return overwrite(blank_selection(edit, mask).text, position, character,
                   skip_templates(mask, position + 1, false));
}

/// With the focus a number shows no fill characters, so an asterisk in its text means that it does not fit
/// the picture: such a text stands for no number at all.
bool shows_overflow(std::string_view text) { return contains(text, kOverflow); }

/// Whether the text is that number as the user typed it, which stays on the screen although the picture has
/// no room for it.
bool is_typed_number(std::string_view text, const Value& number) {
  return !shows_overflow(text) && parse_number(STRTRAN(text, ",", ".")).value == number.number();
}

/// Whether the edit would change some of the asterisks but not all.
bool edits_part_of_overflow(const EditState& edit) {
  return shows_overflow(edit.text) && (edit.start > 0 || edit.end < edit.text.size());
}

/// The text shows a point or, under "E", a comma before the decimals, and the user types either: one of
/// them, and no more decimals than the picture shows, so that what is stored is what is seen.
bool number_takes(char character, std::string_view picture, const EditState& edit) {
  if (edits_part_of_overflow(edit)) return false;
  if (character == kBackspace) return true;

  // The selection is about to be replaced, so what it holds does not count.
  std::string rest = edit.text;
  rest.erase(edit.start, edit.end - edit.start);
  if (character == kMinus) return edit.start == 0 && !contains(rest, kMinus);
  if (edit.start == 0 && rest.starts_with(kMinus)) return false;

  const std::size_t separator = rest.find_first_of(kDecimalSeparators);
  const std::optional<std::size_t> decimals = typed_decimals(picture);
  if (character == kDecimalComma) {
    return separator == std::string::npos &&
           (!decimals || (*decimals > 0 && rest.size() - edit.start <= *decimals));
  }
  if (!ISDIGIT(character)) return false;
  return !decimals || separator == std::string::npos || edit.start <= separator ||
         rest.size() - separator - 1 < *decimals;
}

struct LogicalPlace {
  std::size_t at = 0;
  bool yes_no = false;  ///< The place shows Y or N, and not T or F.
};

/// Where a logical shows its letter: the mask's first place for a character, which "Y" fills with Y or N and
/// any other with T or F. Nothing when the mask has no such place, and so shows no letter.
std::optional<LogicalPlace> logical_place(std::string_view picture) {
  const std::string_view mask = picture_mask(picture);
  if (mask.empty()) return LogicalPlace{};
  const auto at = static_cast<std::size_t>(std::ranges::find_if(mask, is_character_place) - mask.begin());
  if (at == mask.size()) return std::nullopt;
  return LogicalPlace{.at = at, .yes_no = mask[at] == 'Y'};
}

/// The letter that a typed one puts in the place, or 0 when the place takes no such letter.
char logical_letter(char typed, const LogicalPlace& place) {
  if (typed == 'T' || typed == 'F') return place.yes_no ? (typed == 'T' ? 'Y' : 'N') : typed;
  return place.yes_no && (typed == 'Y' || typed == 'N') ? typed : '\0';
}

/// The letter goes into its place, and the literals around it stay where they are.
Keystroke logical_keystroke(char character, std::string_view picture, const EditState& edit) {
  const std::optional<LogicalPlace> place = logical_place(picture);
  if (!place) return {};
  const bool has_literals = !std::ranges::all_of(picture_mask(picture), is_character_place);
  if (character == kBackspace) {
    if (!has_literals) return {.handed = character};
    const bool reaches_place =
        edit.start == edit.end ? edit.start > place->at : edit.start <= place->at && place->at < edit.end;
    return reaches_place ? overwrite(edit.text, place->at, ' ', place->at) : Keystroke{};
  }
  const char letter = logical_letter(character, *place);
  if (letter == '\0' || edit.start > place->at || place->at > edit.text.size()) return {};
  return overwrite(edit.text, place->at, letter, place->at + 1);
}

}  // namespace

std::string_view picture_function(std::string_view picture) {
  return picture.starts_with('@') ? picture.substr(0, picture.find(' ')) : std::string_view();
}

bool scrolls_within_width(std::string_view picture) { return has_any_function(picture, "Ss"); }

std::string_view picture_mask(std::string_view picture) {
  const std::size_t function = picture_function(picture).size();
  return function == 0 ? picture : picture.substr(std::min(function + 1, picture.size()));
}

std::string default_picture(const Value& value) { return value.is_date() ? "99/99/9999" : ""; }

bool is_template(char mask_character) { return !contains(kPlaceholders, mask_character); }

bool has_templates(std::string_view mask) { return std::ranges::any_of(mask, is_template); }

std::size_t skip_templates(std::string_view mask, std::size_t caret, bool back) {
  const auto is_template_at = [mask](std::size_t at) { return at < mask.size() && is_template(mask[at]); };
  if (back) {
    while (caret > 0 && is_template_at(caret - 1)) --caret;
  } else {
    while (is_template_at(caret)) ++caret;
  }
  return caret;
}

bool is_editable(const Value& value) { return !value.is_nil() && !value.is_date_time(); }

std::optional<std::size_t> field_length(const Value& value, std::string_view picture) {
  switch (value.type()) {
    case Value::Type::kText: {
      // A text is typed under the picture without its commas, which the focus takes away, and whole.
      const std::string typed = whole_width(STRTRAN(picture, ","));
      return inserts_literals(value, typed) ? inserted_display(value.text(), typed).size()
                                            : value.text().size();
    }
    case Value::Type::kDate:
      return DTOC(value.date()).size();
    // Whole, as the focus shows it; a logical with the literals of its mask around the letter.
    case Value::Type::kNumber:
    case Value::Type::kLogical:
      return TRANSFORM(value, ALLTRIM(whole_width(picture))).size();
    default:
      return std::nullopt;
  }
}

bool is_bad_date(std::string_view text) {
  return !is_blank(text) && !prefix_equal(text, kEmptyDate) && CTOD(text).empty();
}

bool is_bad_number(const Value& value, std::string_view picture) {
  if (!value.is_number()) return false;
  // A mask that fills with "*" shows one in front of every number that does not reach its first place.
  std::string mask(picture_mask(picture));
  std::ranges::replace(mask, '*', '9');
  const std::string_view function = picture_function(picture);
  return TRANSFORM(value, function.empty() ? mask : std::string(function) + ' ' + mask).starts_with('*');
}

std::optional<std::string> text_to_show(const Value& value, std::string_view picture, std::string_view shown,
                                        bool focused) {
  if (value.is_date() && is_bad_date(shown)) return std::nullopt;
  // Any other text than the number typed would show a number that the field does not hold.
  if (is_bad_number(value, picture) && is_typed_number(shown, value)) return std::nullopt;

  const std::string trimmed = ALLTRIM(focused ? whole_width(picture) : std::string(picture));
  if (value.is_number()) {
    return ALLTRIM(TRANSFORM(value, focused ? editing_picture(value, trimmed) : trimmed));
  }
  if (inserts_literals(value, picture)) return inserted_display(value.text(), trimmed);
  const std::string text = TRANSFORM(value, trimmed);
  return value.is_text() && !has_templates(picture_mask(picture)) ? RTRIM(text) : text;
}

Value read_back(std::string_view text, const Value& old_value, std::string_view picture) {
  // Pasted letters did not pass the typing rules, and are going to be shown in capitals.
  const std::string edited = has_function(picture, kCapitalsFunction) ? UPPER(text) : std::string(text);
  switch (old_value.type()) {
    case Value::Type::kText:
      return inserts_literals(old_value, picture)
                 ? without_inserted_literals(edited, picture, old_value.text())
                 : PADR(edited, old_value.text().size());
    case Value::Type::kMemo:
      return Memo{edited};
    case Value::Type::kDate:
      return CTOD(edited);
    case Value::Type::kNumber:
      if (shows_overflow(edited)) return old_value;
      return parse_number(STRTRAN(edited, ",", "."));
    case Value::Type::kLogical: {
      const std::optional<LogicalPlace> place = logical_place(picture);
      if (!place) return old_value;
      return place->at < edited.size() && (edited[place->at] == 'T' || edited[place->at] == 'Y');
    }
    default:
      return old_value;
  }
}

bool may_edit(const Value& value, const EditState& edit) {
  return !value.is_number() || !edits_part_of_overflow(edit);
}

Value emptied(const Value& value) {
  if (value.is_date_time()) return DateTime();
  if (!value.is_number()) return read_back("", value, "");
  Number zero = value.shaped_number();
  zero.value = 0;
  return zero;
}

EditState blank_selection(EditState edit, std::string_view mask) {
  const std::size_t count = edit.end - edit.start;
  if (count == 0) return edit;

  edit.text.replace(edit.start, count, count, ' ');
  // Laid over the text, which keeps its length: a date's mask is longer than a date without its century.
  const std::string masked = TRANSFORM(edit.text, mask);
  std::copy_n(masked.begin(), std::min(masked.size(), edit.text.size()), edit.text.begin());
  edit.end = edit.start;
  return edit;
}

char convert_typed(char typed, const Value& value, std::string_view picture) {
  if (value.is_number()) return typed == '.' ? kDecimalComma : typed;
  return value.is_logical() || has_function(picture, kCapitalsFunction) ? UPPER(typed) : typed;
}

Keystroke plan_keystroke(char character, const Value& value, std::string_view picture,
                         const EditState& edit) {
  if (value.is_text() || value.is_date()) return text_keystroke(character, picture, edit);
  if (value.is_logical()) return logical_keystroke(character, picture, edit);
  if (value.is_number() && number_takes(character, picture, edit)) return {.handed = character};
  return {};
}

}  // namespace voltarix
