#pragma once

#include <optional>
#include <string>

#include "runtime/date.h"

namespace voltarix {

/// The Italian name of the weekday; empty for the empty date.
std::string CDAY(Date dDate);

/// The Italian name of the month; empty for the empty date and for 0, nothing for a number outside 0 to 12.
std::string CMNT(Date dDate);
std::optional<std::string> CMNT(int nMonth);

/// Easter Sunday by the Gregorian rules; the empty date outside the years 1 to 9999.
Date EASTER(int nYear);
Date EASTER(Date dDate);

/// True for an Italian holiday, a Sunday and, with `lSaturday`, a Saturday.
bool ISFEST(Date dDate, bool lSaturday = true);

bool ISLEAP(int nYear);
bool ISLEAP(Date dDate);

/// The number of days of the date's month; 0 for the empty date.
int MDAYS(Date dDate);

Date TTOD(DateTime tValue);

}  // namespace voltarix
