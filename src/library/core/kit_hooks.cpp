/*
 * Fills the kit's table of hooks with this library's routines, so that the kit can call them
 * without depending on the library.
 */
#include "library/core/kit_hooks.h"

#include "kit/hooks.h"
#include "kit/keys.h"
#include "win32/files.h"

namespace voltarix {

void install_kit_hooks() {
  KitHooks& hooks = kit_hooks();
  hooks.KITSTRING = KITSTRING;
  hooks.HELPTOPIC = HELPTOPIC;
  hooks.HELPINDEX = HELPINDEX;
  hooks.WNDSAYTEXT = WNDSAYTEXT;
  hooks.WNDSAYPALBMP = WNDSAYPALBMP;
  // The hook returns a bare handle, so release() detaches it from the temporary PaletteBitmap,
  // which no longer owns it.
  hooks.WNDREADPALBMPEX = [](TWindow& window, const std::string& name) {
    return WNDREADPALBMPEX(window, name).hBitmap.release();
  };
}

PaletteBitmap WNDREADPALBMPEX(TWindow& /*oWnd*/, const std::string& cBmp) {
  return file_exists(cBmp) ? PALBMPREAD(cBmp) : PALBMPLOAD(cBmp);
}

bool GETASYNCKEYSTATE(int nKey) { return GETASYNCKEY(nKey); }

}  // namespace voltarix
