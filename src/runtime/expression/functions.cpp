/*
 * Keeps the built-in functions in one constant table and runs them on arguments that are already
 * evaluated. A compiler of expressions finds an entry by name and asks takes about the number of
 * arguments; the call operator then checks their types against the same parameter string before it
 * runs the body. The bodies therefore read text(), number() or date() directly and test just for
 * NIL or for the types that an X lets through. Bodies such as pad and replicate, whose result can
 * be far longer than their input, charge the length to the allowance of the call before they build
 * the text.
 */
#include "runtime/expression/functions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/error.h"
#include "runtime/expression/operators.h"
#include "runtime/memo_lines.h"
#include "runtime/picture.h"
#include "runtime/text.h"

namespace voltarix::expression {
namespace {

// As a length for substr, it means up to the end of the text.
constexpr std::size_t kNowhere = std::string::npos;
// MEMOLINE and MLCOUNT must share this default, or the lines counted by one would not be the lines
// fetched by the other.
constexpr int kMemoLineWidth = 79;

/// A number argument without its fraction, kept within the range of int; `absent` for NIL.
int whole(const Value& argument, int absent = 0) {
  // NaN has to leave here: clamp would hand it on, and converting it to int is undefined.
  if (argument.is_nil() || std::isnan(argument.number())) return absent;
  // The lower bound is the negative of the largest int, not the smallest int, so that std::abs in
  // offset_in cannot overflow.
  constexpr double kLargest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(argument.number(), -kLargest, kLargest));
}

// A negative number becomes 0 before the cast, which would otherwise turn it into an enormous
// size.
std::size_t count(const Value& argument, int absent = 0) {
  return static_cast<std::size_t>(std::max(whole(argument, absent), 0));
}

/// The argument at `index` as a count of characters that the call is going to make.
std::size_t new_length(const Call& call, std::size_t index, int absent = 0) {
  // The length is spent before the caller gets it, so an excessive one raises the error before
  // memory is taken.
  const std::size_t length = count(call[index], absent);
  call.allowance.spend(length);
  return length;
}

// The empty text gives the zero character, which makes ASC of it 0.
char first_character(const Value& text) { return text.text().empty() ? '\0' : text.text().front(); }

/// Where the position of SUBSTR and STUFF points: it counts from 1, or from the end when it is negative.
std::size_t offset_in(std::string_view text, int position) {
  // For "ABCDE", position 2 gives offset 1, -2 gives 3, 9 gives 5 and -9 gives 0. The result is at
  // most the size of the text, which substr and replace require of a start.
  const auto distance = static_cast<std::size_t>(std::abs(position));
  if (position < 0) return text.size() - std::min(distance, text.size());
  // 0 is treated like 1. It needs its own case because distance - 1 would wrap round and point to
  // the end of the text.
  return position == 0 ? 0 : std::min(distance - 1, text.size());
}

// SUBSTR("ABCDE", -3, 2) starts at offset 2 and gives "CD"; without the third argument it gives
// "CDE".
Value substring(const Call& call) {
  const std::string& text = call[0].text();
  return text.substr(offset_in(text, whole(call[1])), call[2].is_nil() ? kNowhere : count(call[2]));
}

// RIGHT("ABC", 5) takes off min(5, 3) and gives the whole text; without the limit the subtraction
// would wrap below zero.
Value right(const Call& call) {
  const std::string& text = call[0].text();
  return text.substr(text.size() - std::min(count(call[1]), text.size()));
}

// STUFF("ABCDE", 2, 3, "xy") replaces three characters from offset 1 and gives "AxyE". A count of
// 0 just inserts.
Value stuff(const Call& call) {
  std::string text = call[0].text();
  return text.replace(offset_in(text, whole(call[1])), count(call[2]), call[3].text());
}

Value replicate(const Call& call) {
  const std::string& piece = call[0].text();
  // The product is formed in 64 bits so that it cannot wrap where std::size_t is narrower and slip
  // under the allowance. An empty piece makes it 0, which also keeps the loop below from running
  // forever.
  const std::uint64_t length = std::uint64_t{piece.size()} * count(call[1]);
  call.allowance.spend(length);
  std::string text;
  while (text.size() < length) text += piece;
  return text;
}

Value replace_all(const Call& call) {
  const std::string& text = call[0].text();
  const std::string& from = call[1].text();
  // Without a third argument the occurrences are deleted.
  const std::string_view to = call[2].is_nil() ? std::string_view() : call[2].text();
  // Just the growth is charged, so a replacement that is no longer than what it replaces costs
  // nothing. The test for an empty search text also protects the division below.
  if (!from.empty() && to.size() > from.size()) {
    // Occurrences are counted by deleting them: "a,b,c" without its commas is 2 characters
    // shorter, and 2 / 1 makes 2 occurrences. Replacing them by "--" then costs 2 * (2 - 1) = 2.
    const std::uint64_t occurrences = (text.size() - STRTRAN(text, from).size()) / from.size();
    call.allowance.spend(occurrences * (to.size() - from.size()));
  }
  return STRTRAN(text, from, to);
}

template <std::string (*Pad)(std::string_view, std::size_t, char)>
Value pad(const Call& call) {
  // A number loses the leading blanks of its display form, which would otherwise count as part of
  // the text to be padded.
  const std::string text = call[0].is_number() ? LTRIM(display_text(call[0])) : display_text(call[0]);
  // The whole target width is charged, not just the padding. A fill argument that is absent or
  // blank means a blank.
  return Pad(text, new_length(call, 1), EMPTY(call[2]) ? ' ' : first_character(call[2]));
}

/// The position from 1 of what a search found; 0 when it found nothing or looked for the empty text.
Value position_found(const Call& call, std::size_t offset) { return call[0].text().empty() ? 0 : offset + 1; }

template <std::string (*Format)(double, int, int)>
Value number_text(const Call& call) {
  const Number number = call[0].shaped_number();
  // Without a width, the number's own width and decimals apply, and a third argument has no
  // effect.
  if (call[1].is_nil()) return Format(number.value, number.full_width(), number.decimals);
  // Decimals that were left out count as 0. Both lengths are charged: a width of 10 with 2
  // decimals costs 12.
  return Format(number.value, static_cast<int>(new_length(call, 1)), static_cast<int>(new_length(call, 2)));
}

Value round_to(const Call& call) {
  const int decimals = whole(call[1]);
  // Negative decimals reach ROUND as they are, but the result is then marked as having 0 decimals,
  // since a Number cannot show fewer.
  return Number{.value = ROUND(call[0].number(), decimals),
                .decimals = std::clamp(decimals, 0, Number::kMostDecimals)};
}

Value absolute(const Call& call) {
  // Changing the value inside the shaped number keeps its decimals, which a bare double would
  // lose.
  Number number = call[0].shaped_number();
  number.value = std::abs(number.value);
  return number;
}

/// Unlike "%", the result has the sign of the divisor.
Value modulo(const Call& call) {
  // The argument is copied because remainder takes its left operand as an rvalue and may use it
  // up, while the arguments of a call are const.
  Value rest = remainder(Value(call[0]), call[1]);
  // A zero divisor can yield a substitute value of any type, which goes back unchanged. Otherwise
  // MOD(-7, 3) has the rest -1 and -1 * 3 is negative, so 3 is added and the result is 2; MOD(7,
  // -3) goes from 1 to -2.
  if (!rest.is_number() || rest.number() * call[1].number() >= 0) return rest;
  return Number{.value = rest.number() + call[1].number(), .decimals = rest.shaped_number().decimals};
}

/// A key that sorts the other way round.
Value descend(const Call& call) {
  // The distance to a fixed last day shrinks as the date grows, so later dates get smaller keys.
  if (call[0].is_date()) return Date(9999, 12, 31) - call[0].date();
  if (call[0].is_logical()) return !call[0].logical();
  // Subtracting from 0 keeps a zero from turning into negative zero.
  if (call[0].is_number())
    return Number{.value = 0 - call[0].number(), .decimals = call[0].shaped_number().decimals};
  // NIL and date-times end here, since the parameter letter X lets them through.
  if (!call[0].is_text()) raise_argument_error("DESCEND");
  std::string text = call[0].text();
  // Each byte is negated modulo 256: "A" (65) becomes 191 and "B" (66) becomes 190, so "B" now
  // sorts before "A" as unsigned bytes.
  for (char& character : text) character = static_cast<char>(-character);
  return text;
}

Value memo_line(const Call& call) {
  // A line number that was left out means the first line.
  return MEMOLINE(call[0].text(), new_length(call, 1, kMemoLineWidth), count(call[2], 1));
}

Value area_number(const Call& call) {
  // Without an argument this is the area that the expression is about at this point, which inside
  // an aliased part need not be the selected one.
  if (call[0].is_nil()) return call.area;
  AreaDirectory* directory = area_directory();
  const RecordSource* source =
      directory == nullptr ? nullptr : directory->source_named(UPPER(ALLTRIM(call[0].text())));
  // An unknown alias gives 0, not an error.
  return source == nullptr ? 0 : source->area_number();
}

// With no table open the record functions give neutral answers instead of raising: counts and
// RECNO are 0, BOF and EOF are both true.
Value record_count(const Call& call) { return call.source == nullptr ? 0 : call.source->record_count(); }

Value trimmed(const Call& call) { return RTRIM(call[0].text()); }

using C = const Call&;

// clang-format off
constexpr auto kFunctions = std::to_array<Function>({
    // Texts
    {"ALLTRIM",   "C",    [](C c) -> Value { return ALLTRIM(c[0].text()); }},
    {"ASC",       "C",    [](C c) -> Value { return int{static_cast<unsigned char>(first_character(c[0]))}; }},
    {"AT",        "CC",   [](C c) -> Value { return position_found(c, c[1].text().find(c[0].text())); }},
    {"CHR",       "N",    [](C c) -> Value { return std::string(1, static_cast<char>(whole(c[0]))); }},
    {"ISALPHA",   "C",    [](C c) -> Value { return ISALPHA(first_character(c[0])); }},
    {"ISDIGIT",   "C",    [](C c) -> Value { return ISDIGIT(first_character(c[0])); }},
    {"LEFT",      "CN",   [](C c) -> Value { return c[0].text().substr(0, count(c[1])); }},
    {"LEN",       "C",    [](C c) -> Value { return c[0].text().size(); }},
    {"LOWER",     "C",    [](C c) -> Value { return LOWER(c[0].text()); }},
    {"LTRIM",     "C",    [](C c) -> Value { return LTRIM(c[0].text()); }},
    {"MEMOLINE",  "Cnn",  memo_line},
    {"MLCOUNT",   "Cn",   [](C c) -> Value { return MLCOUNT(c[0].text(), count(c[1], kMemoLineWidth)); }},
    {"PADC",      "XNc",  pad<PADC>},
    {"PADL",      "XNc",  pad<PADL>},
    {"PADR",      "XNc",  pad<PADR>},
    {"RAT",       "CC",   [](C c) -> Value { return position_found(c, c[1].text().rfind(c[0].text())); }},
    {"REPLICATE", "CN",   replicate},
    {"RIGHT",     "CN",   right},
    {"RTRIM",     "C",    trimmed},
    {"SPACE",     "N",    [](C c) -> Value { return SPACE(new_length(c, 0)); }},
    {"STRTRAN",   "CCc",  replace_all},
    {"STUFF",     "CNNC", stuff},
    {"SUBSTR",    "CNn",  substring},
    {"TRIM",      "C",    trimmed},
    {"UPPER",     "C",    [](C c) -> Value { return UPPER(c[0].text()); }},
    // Numbers
    {"ABS",       "N",    absolute},
    {"INT",       "N",    [](C c) -> Value { return std::trunc(c[0].number()); }},
    {"MOD",       "NN",   modulo},
    {"ROUND",     "NN",   round_to},
    {"STR",       "Nnn",  number_text<STR>},
    {"STRZERO",   "Nnn",  number_text<STRZERO>},
    {"VAL",       "C",    [](C c) -> Value { return finite(parse_number(c[0].text()), "VAL"); }},
    // Dates
    {"CTOD",      "C",    [](C c) -> Value { return CTOD(c[0].text()); }},
    {"DATE",      "",     [](C)   -> Value { return today(); }},
    {"DAY",       "D",    [](C c) -> Value { return c[0].date().day(); }},
    {"DOW",       "D",    [](C c) -> Value { return c[0].date().weekday(); }},
    {"DTOC",      "D",    [](C c) -> Value { return DTOC(c[0].date()); }},
    {"DTOS",      "D",    [](C c) -> Value { return DTOS(c[0].date()); }},
    {"MONTH",     "D",    [](C c) -> Value { return c[0].date().month(); }},
    {"SECONDS",   "",     [](C)   -> Value { return Number{.value = SECONDS(), .decimals = 2}; }},
    {"STOD",      "C",    [](C c) -> Value { return STOD(c[0].text()); }},
    {"TIME",      "",     [](C)   -> Value { return TIME(); }},
    {"TTOS",      "D",    [](C c) -> Value { return TTOS(c[0].date_time()); }},
    {"YEAR",      "D",    [](C c) -> Value { return c[0].date().year(); }},
    // Any type
    {"DESCEND",   "X",    descend},
    {"EMPTY",     "X",    [](C c) -> Value { return EMPTY(c[0]); }},
    {"MAX",       "XX",   [](C c) -> Value { return std::is_lt(compare(c[0], c[1], "MAX")) ? c[1] : c[0]; }},
    {"MIN",       "XX",   [](C c) -> Value { return std::is_lt(compare(c[1], c[0], "MIN")) ? c[1] : c[0]; }},
    {"TRANSFORM", "Xc",   [](C c) -> Value { return TRANSFORM(c[0], c[1].is_nil() ? "" : c[1].text()); }},
    {"VALTYPE",   "X",    [](C c) -> Value { return std::string(1, VALTYPE(c[0])); }},
    // Records
    {"ALIAS",     "",     [](C c) -> Value { return c.source == nullptr ? "" : c.source->alias(); }},
    {"BOF",       "",     [](C c) -> Value { return c.source == nullptr || c.source->bof(); }},
    {"DELETED",   "",     [](C c) -> Value { return c.source != nullptr && c.source->deleted(); }},
    {"EOF",       "",     [](C c) -> Value { return c.source == nullptr || c.source->eof(); }},
    {"LASTREC",   "",     record_count},
    {"RECCOUNT",  "",     record_count},
    {"RECNO",     "",     [](C c) -> Value { return c.source == nullptr ? 0 : c.source->record_number(); }},
    {"SELECT",    "c",    area_number},
});
// clang-format on

bool is_optional(char parameter) { return parameter >= 'a'; }

// A NIL for a required C, N or D fails its type test below, while X takes NIL even when it is
// required, so that EMPTY and VALTYPE can be asked about it.
bool fits(const Value& argument, char parameter) {
  if (argument.is_nil() && is_optional(parameter)) return true;
  switch (UPPER(parameter)) {
    case 'C':
      return argument.is_text();
    case 'N':
      return argument.is_number();
    case 'D':
      // Bodies declared with D, such as DAY, therefore call date() on date-times too.
      return argument.is_date() || argument.is_date_time();
    default:
      return true;
  }
}

}  // namespace

void TextAllowance::spend(std::uint64_t characters) {
  // The comparison comes before the subtraction because left_ is unsigned and would wrap. After
  // spending 65,000 of the initial 65,535, a request for 600 raises the error and leaves the 535
  // as they are.
  if (characters > left_) raise_error(base_error(gen_code::kStringOverflow, sub_code::kStringOverflow, {}));
  left_ -= characters;
}

bool Function::takes(std::size_t argument_count) const {
  // The size is tested first because substr throws beyond the end. For "CNn", 2 arguments leave
  // "n" and are accepted, 1 leaves "Nn" and is refused, and 3 leave nothing to check.
  return argument_count <= parameters.size() &&
         std::ranges::all_of(parameters.substr(argument_count), is_optional);
}

Value Function::operator()(const Call& call) const {
  // The loop runs over the parameters, not the arguments given, so a missing required one is found
  // as NIL. A parameter string must not be longer than the array in Call, whose index is
  // unchecked.
  for (std::size_t index = 0; index < parameters.size(); ++index) {
    if (!fits(call[index], parameters[index])) raise_argument_error(name);
  }
  return body(call);
}

const Function* find_function(std::string_view name) {
  // The match is exact, so the caller has to pass upper case. The result points into the constant
  // table and stays valid for the whole run, which function_node relies on.
  const auto* const found = std::ranges::find(kFunctions, name, &Function::name);
  return found == kFunctions.end() ? nullptr : found;
}

}  // namespace voltarix::expression
