#pragma once

#include <string>

namespace voltarix {

class TWBrowse;

/// Lets the user edit the current cell of a table browse, and stores the text in the record's first field,
/// whichever column that is; a field of another type is an argument error. True when the field then holds the
/// text. No lock is held while the user types.
///
/// With `lAppend` a blank record is appended first, and deleted again when the user cancels. That record, or
/// else the one current at the call, is the only one touched, even when it is none of the browse's rows.
bool EDCOL(TWBrowse& oBrw, bool lAppend, const std::string& cPicture = {});

}  // namespace voltarix
