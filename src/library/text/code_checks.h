#pragma once

#include <string_view>

// All but ISTIME allow trailing blanks, as a value read from a field has them.
namespace voltarix {

/// Whether the check character of an Italian fiscal code, in either case, is right. A text that is not 16
/// characters long is tested as a company's code, by ISIVA.
bool ISCOD(std::string_view cCode);

/// Whether the text is an Italian VAT number: 11 digits, not all zeros, the last the right check digit.
bool ISIVA(std::string_view cVat);

/// Whether the text, without blanks around it, is 27 letters (in either case) and digits that pass the MOD
/// 97-10 check. The country code is not tested.
bool ISIBAN(std::string_view cIban);

/// Plausibility only: an "@" and a "." somewhere, no "." at the end, and otherwise only unaccented letters,
/// digits, "_", "-" and "'".
bool ISEMAIL(std::string_view cMail);

/// Whether the text is a time "hh:mm:ss" without blanks. Any character may separate the parts, and those that
/// are missing at the end count as 0.
bool ISTIME(std::string_view cTime);

}  // namespace voltarix
