#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace voltarix {

class MsgItemBar;
class TWindow;

/// Where the kit calls back into the program; start-up fills them in. An empty hook does nothing.
struct KitHooks {
  /// Translates a text of the kit's own before it is shown.
  std::function<std::string(const std::string& cText)> KITSTRING;
  /// The user asked for help on a window that has a help topic.
  std::function<void(int nHelpId)> HELPTOPIC;
  /// The user asked for help on a window that has none.
  std::function<void()> HELPINDEX;
  /// The bodies of TWindow::SayText, SayPalBmp and ReadPalBmpEx.
  std::function<void(TWindow& oWnd, const std::string& cText, const RECT& area)> WNDSAYTEXT;
  std::function<void(TWindow& oWnd, HBITMAP bitmap, const RECT& area)> WNDSAYPALBMP;
  /// The caller owns the bitmap.
  std::function<HBITMAP(TWindow& oWnd, const std::string& cBmp)> WNDREADPALBMPEX;
  /// The status bar for an item that is made without one; may give null. The status bar itself fills it in.
  std::function<MsgItemBar*()> GETMSGBARDEFAULT;
};

KitHooks& kit_hooks();

/// `text` as the KITSTRING hook translates it.
std::string kit_text(const std::string& text);

}  // namespace voltarix
