#pragma once

#include <string>

#include "runtime/date.h"

namespace voltarix {

/// The first byte of every temporary file and folder. Start-up recognises leftovers by it alone.
inline constexpr char kTemporaryMark = '\x7f';

/// The extension of the library's order bags.
inline constexpr const char* kBagExtension = ".NTX";

/// The system's temporary folder (the variable TEMP) and a backslash. Work folders are made in it.
std::string temporary_folder();

/// The mark, the date as YYYYMMDD and the hundredths of a second since midnight.
std::string unique_name_at(DateTime moment);

/// The unique name of this moment, which this process never gives twice. Another process may take the same
/// one, so create what it names exclusively.
std::string GETNEWFNAME();

/// Creates an empty file named `prefix`, a unique name and `extension`, which no other process can have
/// taken, and returns its name. Raises the file error when it cannot.
std::string create_unique_file(const std::string& prefix, const std::string& extension);

/// "ALIAS" and the number of the first free work area in at least three digits. Nothing is reserved.
std::string GETNEWALIAS();

/// What the name of every view order begins with.
std::string view_order_prefix();

/// The name of a work area's view order, and the file of the bag that holds it, in the work folder.
std::string view_order_name(int area);
std::string view_bag_name(int area);

}  // namespace voltarix
