#pragma once

#include <string>
#include <string_view>

#include "runtime/value.h"

namespace voltarix {

/// Formats a value by a picture: optionally "@", function letters and one blank, then a mask.
///
/// Functions: "!" capitals, "B" left-aligned, "C" " CR" after a positive and "X" " DB" after a negative
/// number, "(" and ")" a negative number in brackets, "D" in the date format, "E" decimal comma (a date: day
/// first), "L" or "0" leading zeros, "R" a text's mask literals are inserted and not written over it, "S" n
/// at most n characters, "Z" blanks for an empty value. Other letters have no effect.
///
/// Masks: for a text "A", "N", "X", "9", "#", "L" and "Y" take a character and "!" takes it in capitals; for
/// a number "9" and "#" take a digit, "*" and "$" too but fill unused places, "." is the point and "," stands
/// between digits; for a logical "L" gives T or F and "Y" gives Y or N. Anything else is a literal. A number
/// that does not fit shows "*" in every digit and group position. A date ignores the mask.
std::string TRANSFORM(const Value& value, std::string_view picture);

/// Whether a mask of a text or a logical shows a character of the value in this place; every other mask
/// character is a literal.
bool is_character_place(char mask_character);

}  // namespace voltarix
