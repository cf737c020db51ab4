#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/window.h"

namespace voltarix {

struct TMenuItem {
  std::string cPrompt = {};  ///< Empty for a separator.
  std::function<void()> bAction = {};
};

/// A pop-up menu. It is a plain value, which holds a menu of Windows only while it is open:
///
///     TMenu{.aItems = {{"Chiudi", close}}, .l2007 = true}.Activate(nRow, nCol, window);
struct TMenu {
  /// Opens the menu at a point of the window's client area and waits for it to close. The action of the
  /// chosen item has run when this returns.
  void Activate(int nRow, int nCol, const TWindow& oWnd) const;

  std::vector<TMenuItem> aItems = {};
  bool l2007 = false;  ///< Drawn in the look of the button bar; else Windows draws it.
};

}  // namespace voltarix
