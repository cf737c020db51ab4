#pragma once

#include <string>

namespace voltarix {

/// The first byte of every temporary file and folder. Start-up recognises leftovers by it alone.
inline constexpr char kTemporaryMark = '\x7f';

/// The system's temporary folder (the variable TEMP) and a backslash. Work folders are made in it.
std::string temporary_folder();

/// A name that this process never gives twice: the mark, the date as YYYYMMDD and the hundredths of a second
/// since midnight. Another process may take the same one, so create what it names exclusively.
std::string GETNEWFNAME();

/// "ALIAS" and the number of the first free work area in at least three digits. Nothing is reserved.
std::string GETNEWALIAS();

/// What the name of every view order begins with.
std::string view_order_prefix();

/// The name of a work area's view order, and the file of the bag that holds it, in the work folder.
std::string view_order_name(int area);
std::string view_bag_name(int area);

}  // namespace voltarix
