#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/control.h"

namespace voltarix {

class MsgItemBar;

struct MsgItemOptions {
  MsgItemBar* oMsgBar = nullptr;  ///< By default the bar that the GETMSGBARDEFAULT hook gives.
  std::string cMsg = {};
  int nWidth = 0;
  std::function<void()> bAction = {};
};

/// A field of a status bar, painted on the bar in its font. It has no window of its own.
class TMsgItem {
 public:
  TMsgItem(MsgItemBar& bar, const MsgItemOptions& options);
  /// Adds an item to its bar, which keeps it. Throws std::logic_error when there is no bar.
  static TMsgItem& New(const MsgItemOptions& options);

  /// Its place in the bar's client area. Items stand side by side in the order they were added.
  RECT GetRect() const;
  bool IsOver(int nRow, int nCol) const;
  /// Evaluates `bAction`.
  void Click() const;
  /// Evaluates `bMsg`, and has the bar repainted when that changed the text or `lActive`.
  void Refresh();
  /// Draws on the bar's `hDC`.
  void Paint() const;

  std::string cMsg;
  std::string cToolTip;
  int nWidth;
  bool lActive = true;
  bool lTimer = false;  ///< The bar's timer refreshes it.
  COLORREF nClrText;
  COLORREF nClrDisabled = GetSysColor(COLOR_GRAYTEXT);  ///< The text's colour while `lActive` is false.
  std::function<std::string()> bMsg;
  std::function<void()> bAction;

 private:
  MsgItemBar& bar_;
  bool left_;
};

/// What the items need of a status bar. The bar itself belongs to the program.
class MsgItemBar : public TControl {
 public:
  void AddItem(std::unique_ptr<TMsgItem> oItem) { aItems.push_back(std::move(oItem)); }
  /// In the 2007 and 2010 looks an item asks for its background before it draws.
  virtual void PaintBar(int left, int width) = 0;

  std::vector<std::unique_ptr<TMsgItem>> aItems;
  bool lInset = true;  ///< In the classic look, each item has a sunken frame.
  bool l2007 = false;
  bool l2010 = false;
  bool lLeft = false;  ///< New items stand at the left edge, not at the right one.
};

/// Paints the resize grip in the right corner of the status bar `hWnd`.
void MSGPAINT3L(HWND hWnd, HDC hDC);

}  // namespace voltarix
