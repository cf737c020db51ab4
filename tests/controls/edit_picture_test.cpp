/*
 * Checks the rules of pictures without a window. Text with its caret or selection is kept in an
 * `EditState`; each key goes through `convert_typed` and `plan_keystroke`, `apply` then plays the
 * part of the edit control, and `read_back` turns the final text into a value. Other tests compare
 * `text_to_show` with and without the focus. Dates depend on the global settings, which the
 * fixture fixes for each test.
 */
#include "controls/edit_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "runtime/settings.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

class EditPicture : public testing::Test {
 protected:
  EditPicture() {
    settings().date_format = "dd/mm/yy";
    // Two-digit years count from here: 80 to 99 fall in the 1900s and 00 to 79 in the 2000s, so
    // "99" is 1999 and "79" is 2079.
    settings().epoch = 1980;
  }

 private:
  // Members are initialized before the constructor's body runs, so this holds the settings as they
  // were before the format and the epoch are changed.
  ScopedValue<Settings> saved_{settings()};
};

// A state is written as its text, with "|" for the caret or "[" and "]" around the selection.
EditState parse_state(std::string text) {
  const std::size_t start = text.find_first_of("|[");
  // The opening mark goes before the closing one is looked for, so both positions already count in
  // the bare text: "[ab]c" gives "abc" with 0 and 2. One mark is required, as `erase` throws
  // without it, and a text with square brackets of its own cannot be written this way.
  text.erase(start, 1);
  const std::size_t end = text.find(']');
  if (end == std::string::npos) return {text, start, start};
  return {text.erase(end, 1), start, end};
}

std::string describe(EditState edit) {
  if (edit.start == edit.end) return edit.text.insert(edit.start, "|");
  // The closing mark goes in first; the other order would shift `end` by one.
  return edit.text.insert(edit.end, "]").insert(edit.start, "[");
}

/// Does with a keystroke what an edit control with that text limit does.
void apply(const Keystroke& stroke, std::size_t limit, EditState& edit) {
  // Comes first, so that a character handed on meets the prepared text and selection. A stroke
  // with none of the three parts leaves the state as it is, which is how a refused key looks.
  if (stroke.prepared) edit = *stroke.prepared;
  edit.start = std::min(edit.start, edit.text.size());
  if (stroke.handed) {
    // Backspace without a selection takes in the character before the caret, and at the start of
    // the text nothing. With a selection it removes just that.
    if (stroke.handed == kBackspace && edit.start == edit.end && edit.start > 0) --edit.start;
    edit.text.erase(edit.start, edit.end - edit.start);
    // The limit is compared after the selection is gone, so a full text still takes a character
    // over a selected one. Without a selection the character is dropped, as the "d" of "abcd" in a
    // field of three.
    if (stroke.handed != kBackspace && edit.text.size() < limit)
      edit.text.insert(edit.start++, 1, *stroke.handed);
    edit.end = edit.start;
  }
  // Applied last, because the position is meant for the text as it is after the change.
  if (stroke.caret) edit.start = edit.end = std::min(*stroke.caret, edit.text.size());
}

// `before` and `after` are written with the marks that `parse_state` reads, and `result` is the
// value read back from the final text, including its type.
struct TypingCase {
  std::string picture;
  Value value;
  std::string before;
  std::string keys;
  std::string after;
  Value result;
};

void expect_typing(const std::vector<TypingCase>& cases) {
  for (const auto& [picture, value, before, keys, after, result] : cases) {
    SCOPED_TRACE(testing::Message() << picture << ": " << before << " + " << testing::PrintToString(keys));
    EditState edit = parse_state(before);
    // The limit is taken once, from the value the field started with. A value without a length has
    // no limit.
    const std::size_t limit = field_length(value, picture).value_or(std::string::npos);
    for (const char key : keys) {
      // Each key is planned on the state that the key before it left, as in a real field.
      apply(plan_keystroke(convert_typed(key, value, picture), value, picture, edit), limit, edit);
    }
    EXPECT_EQ(describe(edit), after);
    // The original value is needed as well as the text: it gives the type, the length to fill up
    // to and the characters that the picture does not show.
    const Value read = read_back(edit.text, value, picture);
    // Compared apart from the value, since a memo equals a text with the same characters.
    EXPECT_EQ(VALTYPE(read), VALTYPE(result));
    EXPECT_TRUE(read == result) << display_text(read);
  }
}

TEST_F(EditPicture, SplitsIntoFunctionAndMask) {
  const struct {
    std::string picture, function, mask;
    bool templates;
  } cases[] = {
      {"", "", "", false},           {"@!", "@!", "", false},
      {"@! ", "@!", "", false},      {"@! ALX9", "@!", "ALX9", false},
      {"@!  AA", "@!", " AA", true}, {"99 @9", "", "99 @9", true},
      {"aaa", "", "aaa", true},      {"!N#Y", "", "!N#Y", true},
  };
  // One space ends the function part, so a second one already belongs to the mask. The mask "ALX9"
  // has no templates, while the space in " AA" or a small "a" is enough to have some.
  for (const auto& [picture, function, mask, templates] : cases) {
    EXPECT_EQ(picture_function(picture), function) << picture;
    EXPECT_EQ(picture_mask(picture), mask) << picture;
    EXPECT_EQ(has_templates(mask), templates) << picture;
  }
}

TEST_F(EditPicture, TypesFreeText) {
  // In the fourth case the "x" is undone, the second Backspace removes the "a", and "ybc" is
  // filled up to five characters. Pasted text passes no keystroke, so reading back is what makes
  // it capitals. A memo grows past its length and keeps its last blank.
  expect_typing({
      {"", SPACE(5), "|", "a 1", "a 1|", "a 1  "},
      {"", SPACE(3), "|", "abcd", "abc|", "abc"},
      {"", "abc  ", "[abc]", "x", "x|", "x    "},
      {"", "abc  ", "a|bc", "x\b\by", "y|bc", "ybc  "},
      {"", "", "|", "", "|", ""},
      {"@!", SPACE(4), "|", "aè1", "AÈ1|", "AÈ1 "},
      {"@!", SPACE(6), "pasted|", "", "pasted|", "PASTED"},
      {"@9", SPACE(4), "|", "1a-2 3\b", "12|", "12  "},
      {"", Memo{"ab"}, "ab|", "cdef ", "abcdef |", Memo{"abcdef "}},
  });
}

TEST_F(EditPicture, InsertsUnderAMaskWithoutLiterals) {
  // In the first case each place decides for itself: "1" is no letter for the "A" and "b" no digit
  // for the "9". The fifth place lies beyond the mask and takes the "!". In the second, the
  // function "@9" wins over the letters of the mask.
  expect_typing({
      {"A9XL", SPACE(5), "|", "1ab2-?!", "a2-?!|", "a2-?!"},
      {"@9 AAA", SPACE(3), "|", "a1", "1|", "1  "},
      {"999", "12 ", "1|2", "7", "17|2", "172"},
      {"999", "123", "1[2]3", "\b", "1|3", "13 "},
      {"999", "123", "[12]3", "\b", "[12]3", "123"},
  });
}

TEST_F(EditPicture, OverwritesBetweenLiterals) {
  const std::string plate = "@! AAA-999";
  // Backspace over "C-1" blanks the C and the 1, keeps the dash, and then blanks the B before them
  // as well. Where the mask has no placeholder, as in "aaa", a key only moves the caret to the
  // end.
  expect_typing({
      {plate, SPACE(7), "[   -   ]", "ab1c", "ABC-|   ", "ABC-   "},
      {plate, SPACE(7), "[   -   ]", "abcx1234", "ABC-123|", "ABC-123"},
      {plate, SPACE(7), "[   -   ]", "abc12\b\b\b", "AB| -   ", "AB -   "},
      {plate, "ABC-123", "[ABC-123]", "x", "X|  -   ", "X  -   "},
      {plate, "ABC-123", "[ABC-123]", "1", "[ABC-123]", "ABC-123"},
      {plate, "ABC-123", "A|BC-123", "x", "AX|C-123", "AXC-123"},
      {plate, "ABC-123", "AB[C-1]23", "\b", "A|  - 23", "A  - 23"},
      {plate, "ABC-123", "[ABC-123]", "\b", "|   -   ", "   -   "},
      // Before a literal, the placeholder behind it decides.
      {plate, "ABC-123", "ABC|-123", "x9", "ABC-9|23", "ABC-923"},
      {"(99) 9", SPACE(6), "|(  )  ", "123", "(12) 3|", "(12) 3"},
      {"(99) 9", "(12) 3", "(|12) 3", "\b", "|(12) 3", "(12) 3"},
      {"aaa", "aaa", "|aaa", "x", "aaa|", "aaa"},
  });
}

TEST_F(EditPicture, KeepsTheInsertedLiteralsOutOfAText) {
  const std::string code = "@R 999-999";
  // Backspace from behind the dash steps over it and blanks the 3, a second one the 2. The value
  // of four characters fills only "987-6", and the "56" that the last picture leaves out is still
  // there in "983456".
  expect_typing({
      {code, "123456", "[123-456]", "654321", "654-321|", "654321"},
      {code, "123456", "[123-456]", "6543210", "654-321|", "654321"},
      {code, "123456", "12|3-456", "9", "129-|456", "129456"},
      {code, "123456", "123|-456", "7", "123-7|56", "123756"},
      {code, "123456", "123-|456", "\b\b", "1|  -456", "1  456"},
      {code, "123456", "1[23-4]56", "\b", "|   - 56", "    56"},
      {"@R! AA-9", "ab1", "[AB-1]", "cd2", "CD-2|", "CD2"},
      // The field is as wide as the characters of the value, and what it does not show stays as it was.
      {code, "1234", "[123-4]", "98765", "987-6|", "9876"},
      {"@R 99-99", "123456", "|12-34", "98", "98-|34", "983456"},
  });
}

TEST_F(EditPicture, TypesDates) {
  const std::string picture = default_picture(Date());
  // An unfinished date reads as empty, and so does 29/02/79, as 2079 is no leap year. Typed
  // slashes do no harm, and digits beyond the sixth are dropped.
  expect_typing({
      {picture, Date(), "[  /  /  ]", "3x1", "31/|  /  ", Date()},
      {picture, Date(), "[  /  /  ]", "31/12/9999", "31/12/99|", Date(1999, 12, 31)},
      {picture, Date(2020, 1, 5), "[05/01/20]", "290279", "29/02/79|", Date()},
      {picture, Date(2020, 1, 5), "05/|01/20", "\b6", "06/|01/20", Date(2020, 1, 6)},
  });
  // The picture was made under the old format and still serves: the current setting decides that
  // the year now has four digits.
  settings().date_format = "dd/mm/yyyy";
  expect_typing({{picture, Date(), "[  /  /    ]", "150319751", "15/03/1975|", Date(1975, 3, 15)}});
}

TEST_F(EditPicture, TypesNumbers) {
  const std::string money = "@E 9999.99";
  // A minus typed twice counts once, and nothing goes in front of one. Seven digits fit because
  // the limit is the length of the picture, decimals included. A comma after the 1 of "12345"
  // would leave four decimals where two are shown, so it is refused; after the 3 it leaves two and
  // is taken.
  expect_typing({
      {money, 0, "[0,00]", "12.5", "12,5|", 12.5},
      {money, 0, "[0,00]", "1,2,3.a ", "1,23|", 1.23},
      {money, 12, "[12,00]", ",5", ",5|", 0.5},
      {money, 12, "1|2,00", ",", "1|2,00", 12},
      {money, 0, "[0,00]", "123456789", "1234567|", 1234567},
      {money, 0, "[0,00]", "--1-2", "-12|", -12},
      {money, 5, "|5,00", "-", "-|5,00", -5},
      {money, -5, "|-5,00", "3-,", "|-5,00", -5},
      {money, -5, "[-5,00]", "-7", "-7|", -7},
      {money, 5, "[5,00]", "\b", "|", 0},
      // Too large to be shown: the asterisks go only as a whole, and never read as a number.
      {money, 99999, "****,*|*", "\b7,", "****,*|*", 99999},
      {money, 99999, "|****,**", "5", "|****,**", 99999},
      {money, 99999, "[****,**]", "5", "5|", 5},
      {money, 99999, "[****,**]", "\b", "|", 0},
      {"@9", 1, "[1]", "2,5", "2,5|", 2.5},
      // One separator of either kind, and no more decimals than the picture shows.
      {"9999.99", 12.5, "12.50|", ".5", "12.50|", 12.5},
      {"9999.99", 12.5, "1|2.50", ",", "1|2.50", 12.5},
      {"9999.99", 12.5, "[12.50]", "3,25", "3,25|", 3.25},
      {money, 12.5, "12,5|0", "\b7", "12,7|0", 12.7},
      {"@E 99999.99", 12345, "1|2345", ",", "1|2345", 12345},
      {"@E 99999.99", 12345, "123|45", ",", "123,|45", 123.45},
      {"999", 12, "12|", ",5", "125|", 125},
  });
}

// The user enters the field, goes to its end and types: what is stored is the number that was on the screen.
TEST_F(EditPicture, StoresTheNumberThatTheScreenShows) {
  const struct {
    std::string picture;
    Value value;
    std::string focused, keys;
    Value stored;
  } cases[] = {
      {"999-999", 123456, "123456", "\b7", 123457},
      {"@R 999-999", 123456, "123456", "\b7", 123457},
      {"99/99", 1231, "1231", "\b7", 1237},
      {"99-99", 5, "5", "\b7", 7},
      {"999-999", 123, "123", "\b4", 124},
      {"999-999", -12345, "-12345", "\b7", -12347},
      {"999-999.99", 1234.5, "1234.50", "\b7", 1234.57},
      {"@E 999-999.99", -1234.5, "-1234,50", "\b\b\b", -1234},
      {"$$$,$$9.99", 12.5, "12.50", "\b7", 12.57},
      {"**9", 5, "5", "0", 50},
      {"@X 999-999", -5, "-5", "0", -50},
      {"@Z 99/99", 0, "0", "\b12", 12},
      // Too large for the picture: typed as it stands, and the validation reports it.
      {"99-99", 1234, "1234", "5", 12345},
  };
  for (const auto& [picture, value, focused, keys, stored] : cases) {
    SCOPED_TRACE(testing::Message() << picture << ": " << display_text(value));
    // The focus takes the commas away; the text limit comes from the full picture.
    const std::string typed = STRTRAN(picture, ",");
    const std::optional<std::string> shown = text_to_show(value, typed, "", true);
    // Stops the test before a missing text would be dereferenced below.
    ASSERT_EQ(shown, focused);
    EditState edit{*shown, shown->size(), shown->size()};
    for (const char key : keys) {
      // Planning uses the picture without commas, but the limit counts the full one. "99-99" has
      // four digits and five characters, so "12345" can be typed and is read back as it stands.
      apply(plan_keystroke(convert_typed(key, value, typed), value, typed, edit),
            *field_length(value, picture), edit);
    }
    EXPECT_TRUE(read_back(edit.text, value, typed) == stored) << edit.text;
  }
}

TEST_F(EditPicture, EditsTheWholeOfAScrollingText) {
  const struct {
    std::string picture;
    Value value;
    std::string focused, keys, stored, unfocused;
  } cases[] = {
      {"@S5", "abcdefghij", "abcdefghij", "\bx", "abcdefghix", "abcde"},
      {"@!S5", "abcdefghij", "ABCDEFGHIJ", "\bk", "ABCDEFGHIK", "ABCDE"},
      {"@S4 XXX-XXX", "abc-def", "abc-def", "\bz", "abc-dez", "abc-"},
      {"@RS4 999-999", "123456", "123-456", "\b7", "123457", "123-"},
      {"@S3", "ab   ", "ab", "c", "abc  ", "abc"},
  };
  for (const auto& [picture, value, focused, keys, stored, unfocused] : cases) {
    SCOPED_TRACE(picture);
    const std::optional<std::string> shown = text_to_show(value, picture, "", true);
    ASSERT_EQ(shown, focused);
    EditState edit{*shown, shown->size(), shown->size()};
    for (const char key : keys) {
      // Neither the plan nor the limit is cut to the width after "S": the caret starts behind the
      // last character shown with the focus, and editing goes on there.
      apply(plan_keystroke(convert_typed(key, value, picture), value, picture, edit),
            *field_length(value, picture), edit);
    }
    const Value read = read_back(edit.text, value, picture);
    EXPECT_EQ(read.text(), stored);
    // Shows the value just stored, not the original. An inserted dash counts in the width, so four
    // characters of "123-457" are "123-".
    EXPECT_EQ(text_to_show(read, picture, "", false), unfocused);
  }
}

TEST_F(EditPicture, TypesLogicalsAndNothingElse) {
  const DateTime moment{.date = Date(2020, 1, 5)};
  // A letter is taken in front of or over the old one but not behind it, where the place is full.
  // A blank place reads as false. "t" also answers a "Y" picture and is shown as "Y". A date with
  // a time takes no keys, and neither does a picture without a place for the letter.
  expect_typing({
      {"", false, "|F", "t", "T|", true},
      {"", true, "[T]", "xyf", "F|", false},
      {"", true, "T|", "f", "T|", true},
      {"", true, "T|", "\b", "|", false},
      {"", false, "F|", "\bt", "T|", true},
      {"", moment, "[any]", "1\b", "[any]", moment},
      // The letter between the literals, which stay.
      {"(L)", false, "[(F)]", "yt", "(T|)", true},
      {"(L)", true, "(T)|", "f", "(T)|", true},
      {"(L)", true, "(T)|", "\b", "(| )", false},
      {"(L)", true, "(|T)", "\b", "(|T)", true},
      {"@R (L)", true, "[(T)]", "\bf", "(F|)", false},
      {"(Y)", true, "[(Y)]", "n", "(N|)", false},
      {"(Y)", false, "[(N)]", "t", "(Y|)", true},
      {"Y", false, "[N]", "y", "Y|", true},
      {"()", true, "[()]", "f\b", "[()]", true},
  });
}

TEST_F(EditPicture, ShowsValuesAndKeepsMistakes) {
  // `shown` is the text already in the field. No expected text means that it is a mistake to be
  // left standing, such as "1000" under "999" or 31/02/20. "1,234.50" fits its picture and so is
  // no mistake; the new value 99999 replaces it with asterisks. A date text of blanks gives way to
  // the value as well.
  const struct {
    Value value;
    std::string picture, shown;
    bool focused;
    std::optional<std::string> expected;
  } cases[] = {
      {"ab   ", "@!", "", false, "AB"},
      {12, " 999 ", "", false, "12"},
      {"ab   ", "XXXXX", "", false, "ab"},
      {"ab     ", "@! AAA-999", "", false, "AB -   "},
      {Memo{"note "}, "", "", false, "note"},
      {1234.5, "@E 999,999.99", "", false, "1.234,50"},
      {0, "@EZ 999.99", "", false, ""},
      {0, "@EZ 999.99", "", true, "0,00"},
      // With the focus a number is the plain signed one, which reads back.
      {-5, "@X 9999", "", false, "5 DB"},
      {-5, "@X 9999", "", true, "-5"},
      {-9999, "@X 9999", "", true, "-9999"},
      {5, "@C 9999", "", false, "5 CR"},
      {5, "@C 9999", "", true, "5"},
      {-5, "@( 9999", "", false, "(  5)"},
      {-5, "@( 9999", "", true, "-5"},
      {-1234.5, "@EX 9999.99", "", true, "-1234,50"},
      {"123456", "@R 999-999", "", false, "123-456"},
      {"123", "@R (999)", "", false, "(123)"},
      {"1234", "@R 999-999", "", false, "123-4"},
      {1000, "999", "1000", false, std::nullopt},
      {1000, "999", "1000", true, std::nullopt},
      // A number too large that the user did not type: asterisks, as the picture shows it.
      {1000, "999", "", true, "***"},
      {99999, "9,999.99", "1,234.50", false, "*****.**"},
      {99999, "@E 9999.99", "1234,50", true, "****,**"},
      {1000000.5, "@E 999,999.99", "", false, "*******,**"},
      {1000000.5, "@E 999999.99", "", true, "******,**"},
      {1000000.5, "@E 999999.99", "******,**", true, "******,**"},
      {Date(2020, 2, 1), "99/99/9999", "", false, "01/02/20"},
      {Date(), "99/99/9999", "31/02/20", false, std::nullopt},
      {Date(), "99/99/9999", " 1/  /  ", false, std::nullopt},
      {Date(2020, 2, 1), "99/99/9999", "  /  /    ", false, "01/02/20"},
      {"*x", "", "31/02/20", false, "*x"},
      {true, "", "", false, "T"},
      {false, "[Y]", "", false, "[N]"},
  };
  for (const auto& [value, picture, shown, focused, expected] : cases) {
    EXPECT_EQ(text_to_show(value, picture, shown, focused), expected) << display_text(value) << picture;
  }
}

TEST_F(EditPicture, EmptiesAValueWithinItsType) {
  for (const Value& value : {Value("abc"), Value(Memo{"abc"}), Value(1.5), Value(Date(2020, 2, 1)),
                             Value(true), Value(DateTime{.date = Date(2020, 2, 1)})}) {
    EXPECT_TRUE(EMPTY(emptied(value))) << VALTYPE(value);
    EXPECT_EQ(VALTYPE(emptied(value)), VALTYPE(value));
    // A text must keep its length when emptied, or the field would afterwards take fewer
    // characters than before: "abc" has to leave room for three.
    EXPECT_EQ(field_length(emptied(value), ""), field_length(value, "")) << VALTYPE(value);
  }
}

}  // namespace
}  // namespace voltarix
