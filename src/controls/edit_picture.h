#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/value.h"

// The rules of the edit field, without its window: how a value is shown, what may be typed where, and how the
// text becomes a value again.
//
// A picture is an optional function part ("@!" capitals, "@9" digits only), one blank and a mask. In the mask
// "A" takes a letter, "9" a digit, "X" and "L" anything; every other character is a template, a literal that
// the caret skips. Positions count from 0, as in the edit control.
//
// Under "@R" a text's literals are only shown, between its characters, and never stored. With the focus a
// number is the plain signed one, its digits and one decimal separator, and takes no more decimals than the
// picture shows: the blanks of "Z", the mask's literals and fill characters, and the signs that "X", "C" and
// brackets write around it come back when the focus leaves. With the focus a text under "@S" is edited whole,
// and the edit control scrolls it within the field.
//
// A number that does not fit the picture shows the picture's asterisks, with the focus too, unless the user
// typed it so; the asterisks are no digits, and may be typed over or deleted only as a whole. A logical's
// letter takes the mask's first place for a character, between the literals: T or F, or Y or N under "Y".

namespace voltarix {

inline constexpr char kBackspace = '\b';

/// The "@" and its letters; empty when the picture does not begin with "@".
std::string_view picture_function(std::string_view picture);
/// Whether the picture shows only the first characters of the value ("@S"), which the field, with the focus,
/// scrolls within its width.
bool scrolls_within_width(std::string_view picture);
std::string_view picture_mask(std::string_view picture);
/// The picture of a field that was given none.
std::string default_picture(const Value& value);

bool is_template(char mask_character);
bool has_templates(std::string_view mask);
/// Where the caret comes to rest after the templates that follow it or, going back, precede it.
std::size_t skip_templates(std::string_view mask, std::size_t caret, bool back);

/// False for the types that a field only shows.
bool is_editable(const Value& value);
/// How many characters the field holds; nothing for a memo, which may grow, and for a type it cannot edit.
std::optional<std::size_t> field_length(const Value& value, std::string_view picture);

/// A text that is neither empty nor the empty date, and names no day.
bool is_bad_date(std::string_view text);
/// A number that does not fit the picture.
bool is_bad_number(const Value& value, std::string_view picture);

/// The text to show for the value; nothing when `shown` is to stay, so that a mistake remains as it was
/// typed: a date that names no day, or the number that the user typed too large for the picture.
std::optional<std::string> text_to_show(const Value& value, std::string_view picture, std::string_view shown,
                                        bool focused);

/// The value that an edited text stands for, always of the type of `old_value`, which a number's asterisks
/// leave as it was.
Value read_back(std::string_view text, const Value& old_value, std::string_view picture);

/// The empty value of the same type: a text keeps its length, a number its shape.
Value emptied(const Value& value);

/// What an edit control holds. The caret is the start of the selection.
struct EditState {
  std::string text;
  std::size_t start = 0;
  std::size_t end = 0;
};

/// False where the edit would change some of the asterisks of a number that does not fit, but not all.
bool may_edit(const Value& value, const EditState& edit);

/// Turns the selection into blanks, the mask's templates excepted, and leaves the caret at its start.
EditState blank_selection(EditState edit, std::string_view mask);

/// What a typed character makes the field do, in the order of the members.
struct Keystroke {
  /// The text and selection to set first; nothing leaves them as they are.
  std::optional<EditState> prepared = {};
  /// The character for the edit control's own processing; nothing when the typed one is refused.
  std::optional<char> handed = {};
  /// Where the caret goes afterwards, when the control would leave it elsewhere.
  std::optional<std::size_t> caret = {};
};

/// The character as the field takes it: in capitals, or a number's "." as the decimal comma.
char convert_typed(char typed, const Value& value, std::string_view picture);

/// Applies the typing rules of the value's type to a character that `convert_typed` gave.
Keystroke plan_keystroke(char character, const Value& value, std::string_view picture, const EditState& edit);

}  // namespace voltarix
