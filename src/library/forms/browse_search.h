#pragma once

#include <string>

// Keyboard search in a table browse: call one of the three from its `bKeyChar`. They work in the browse's own
// work area and take only the printable ASCII characters; a search that finds nothing leaves the browse where
// it was. `cPrefix` goes in front of every text that is sought, usually to stay inside a scope.

namespace voltarix {

class TWBrowse;

/// Type-ahead: adds the key, in capitals, to the search text and seeks that in the current order. A key that
/// leads nowhere is dropped, Backspace takes one back, and a move by other means starts a new text.
void KEYSEARCH(TWBrowse& oBrw, int nKey, const std::string& cPrefix = {});

/// Empties the search text, which all browses share.
void KEYSEARCH();

/// Goes to the first key that begins with the letter, a capital before a small one. Pressed again, the letter
/// walks down the rows that begin with it and then starts over.
void KEYSEEK(TWBrowse& oBrw, int nKey, const std::string& cPrefix = {});

/// Goes to the next row, going round, at which the text that `cExpr` gives begins with the letter in either
/// case. `cExpr` must be the program's own text.
void KEYLOCATE(TWBrowse& oBrw, int nKey, const std::string& cExpr);

}  // namespace voltarix
