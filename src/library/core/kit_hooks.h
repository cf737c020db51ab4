#pragma once

#include <windows.h>

#include <string>

#include "kit/bitmaps.h"
#include "kit/window.h"

// The library's answers to the kit's hooks: no translation, no help and no painting.

namespace voltarix {

/// Makes the kit call the routines below; start-up does it.
void install_kit_hooks();

inline std::string KITSTRING(const std::string& cText) { return cText; }
inline void HELPTOPIC(int /*nHelpId*/) {}
inline void HELPINDEX() {}
inline void WNDSAYTEXT(TWindow& /*oWnd*/, const std::string& /*cText*/, const RECT& /*area*/) {}
inline void WNDSAYPALBMP(TWindow& /*oWnd*/, HBITMAP /*bitmap*/, const RECT& /*area*/) {}

/// The bitmap file `cBmp` when it exists, else the bitmap resource of that name.
PaletteBitmap WNDREADPALBMPEX(TWindow& oWnd, const std::string& cBmp);

/// True while the key is physically down.
bool GETASYNCKEYSTATE(int nKey);

}  // namespace voltarix
