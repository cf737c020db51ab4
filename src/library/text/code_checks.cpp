/*
 * Judges codes by their shape and check characters alone; nothing is looked up and no state is
 * kept between calls. Except in ISTIME, the text is first copied without its trailing blanks.
 * Length and character tests come before the sums, which subtract '0' or 'A' and index a table
 * without any check of their own. ISCOD passes a text of another length on to ISIVA.
 */
#include "library/text/code_checks.h"

#include <algorithm>
#include <array>
#include <string>

#include "runtime/number.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

constexpr std::size_t kFiscalCodeLength = 16;
constexpr std::size_t kMunicipalityLetter = 11;
constexpr std::size_t kVatLength = 11;
constexpr std::size_t kIbanLength = 27;
constexpr std::size_t kIbanHeadLength = 4;  // Country code and check digits.

/// What a character in an odd position of a fiscal code adds to the sum, by its value.
constexpr std::array kOddPositionValues{1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                        20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

bool is_capital(char character) { return character >= 'A' && character <= 'Z'; }

bool is_capital_or_digit(char character) { return is_capital(character) || ISDIGIT(character); }

bool is_address_character(char character) {
  return is_capital_or_digit(UPPER(character)) ||
         std::string_view(".@_-'").find(character) != std::string::npos;
}

// The start is limited to the text's length because substr throws beyond it. A missing part thus
// becomes an empty text, which all_of accepts.
bool is_time_part(std::string_view time, std::size_t start, int greatest) {
  const std::string_view digits = time.substr(std::min(start, time.size()), 2);
  return std::ranges::all_of(digits, ISDIGIT) && VAL(digits) <= greatest;
}

}  // namespace

bool ISCOD(std::string_view cCode) {
  const std::string code = UPPER(RTRIM(cCode));
  if (code.size() != kFiscalCodeLength) return ISIVA(code);
  // This position must hold a letter; the others may hold either kind, so a digit replaced by a
  // letter is not refused here.
  if (!is_capital(code[kMunicipalityLetter]) || !std::ranges::all_of(code, is_capital_or_digit)) return false;
  int sum = 0;
  for (std::size_t index = 0; index + 1 < code.size(); ++index) {
    // Digits give 0 to 9 and letters 0 to 25, so the value always lies within the 26 entries of
    // the table.
    const int value = code[index] - (ISDIGIT(code[index]) ? '0' : 'A');
    // Positions count from 1, so an even index is an odd position: "B" adds 0 at index 0, but 1 at
    // index 1.
    sum += index % 2 == 0 ? kOddPositionValues[value] : value;
  }
  // A sum of 27 leaves 1 and asks for "B".
  return code.back() == 'A' + sum % 26;
}

bool ISIVA(std::string_view cVat) {
  const std::string number = RTRIM(cVat);
  // Eleven zeros have the sum 0 and would pass the check below.
  if (number.size() != kVatLength || !std::ranges::all_of(number, ISDIGIT) || VAL(number) == 0) return false;
  int sum = 0;
  for (std::size_t index = 0; index < number.size(); ++index) {
    const int weighted = (number[index] - '0') * (index % 2 == 0 ? 1 : 2);
    // Adds the digits of the doubled value: a 7 at an odd index becomes 14 and adds 1 + 4 = 5.
    sum += weighted / 10 + weighted % 10;
  }
  return sum % 10 == 0;
}

bool ISIBAN(std::string_view cIban) {
  const std::string iban = UPPER(ALLTRIM(cIban));
  if (iban.size() != kIbanLength || !std::ranges::all_of(iban, is_capital_or_digit)) return false;
  int remainder = 0;
  // The check runs over the account part first and the country code and check digits last.
  for (const char character : iban.substr(kIbanHeadLength) + iban.substr(0, kIbanHeadLength)) {
    // A letter stands for the two digits 10 to 35.
    remainder =
        ISDIGIT(character) ? remainder * 10 + (character - '0') : remainder * 100 + (character - 'A' + 10);
    // Reducing at each character keeps the number small: at most 96 * 100 + 35 = 9635 before the
    // division. The whole code as one number would overflow an int.
    remainder %= 97;
  }
  return remainder == 1;
}

bool ISEMAIL(std::string_view cMail) {
  const std::string address = RTRIM(cMail);
  return address.find('@') != std::string::npos && address.find('.') != std::string::npos &&
         !address.ends_with('.') && std::ranges::all_of(address, is_address_character);
}

bool ISTIME(std::string_view cTime) {
  // Refuses a blank as separator or at the end, which the tests of the digits would not notice.
  return cTime.find(' ') == std::string::npos && is_time_part(cTime, 0, 23) && is_time_part(cTime, 3, 59) &&
         is_time_part(cTime, 6, 59);
}

}  // namespace voltarix
