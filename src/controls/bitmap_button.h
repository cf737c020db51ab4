#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "kit/bar.h"
#include "kit/control.h"
#include "kit/menu.h"
#include "win32/handles.h"

namespace voltarix {

class TBtnBmp;

/// A menu, or a block that makes one each time it is opened.
using Popup = std::variant<TMenu, std::function<TMenu()>>;

struct BtnBmpOptions {
  int nId = 0;  ///< For ReDefine.
  // For New.
  int nTop = 0;
  int nLeft = 0;
  int nWidth = 20;
  int nHeight = 20;

  std::string cResName = {};
  std::string cBmpFile = {};  ///< Read when no resource is named.
  std::function<void(TBtnBmp& button)> bAction = {};
  std::function<bool()> bWhen = {};
  std::string cToolTip = {};
  std::string cCaption = {};
  TFont oFont = {};
  std::optional<bool> lBorder = {};  ///< By default there is one, except on a bar.

  std::string cLayout = {};  ///< For ReDefine: one that begins with "RIGHT" puts the caption at the left.
  // For NewBar.
  bool lGroup = false;
  TBar::Position nPos = {};
  std::optional<Popup> oPopup = {};
};

/// A button that shows a bitmap, grey while it is disabled, and an optional caption. In a dialog resource its
/// window class is "TBtnBmp".
class TBtnBmp : public TControl {
 public:
  /// A click in this many columns at the right of a button with a popup opens it.
  static constexpr int kStripWidth = 13;

  explicit TBtnBmp(const BtnBmpOptions& options);
  static TBtnBmp& NewBar(TBar& oBar, const BtnBmpOptions& options);
  static TBtnBmp& New(TWindow& owner, const BtnBmpOptions& options);
  static TBtnBmp& New(const BtnBmpOptions& options) { return New(DefaultOwner(), options); }
  static TBtnBmp& ReDefine(TWindow& dialog, const BtnBmpOptions& options);

  /// Evaluates `bAction`.
  void Click() override;
  void GoUp();
  /// Shows the pressed-state bitmap, if there is one.
  void GoDown();
  /// Replaces the normal and the pressed-state bitmap; an empty name leaves none.
  void SetFile(const std::string& cBmpFile, const std::string& cBmpFile2 = {});
  void FreeBitmaps();
  void Disable() override;
  void Enable() override;
  /// Opens `oPopup` under the button, and returns when it has closed.
  void ShowPopup();

  EventResult Display() override;
  void Paint() override;
  EventResult EraseBkGnd(HDC /*dc*/) override { return 1; }
  EventResult LButtonUp(int nRow, int nCol, int nKeyFlags) override;
  EventResult MouseMove(int nRow, int nCol, int nKeyFlags) override;
  EventResult MouseLeave() override;
  /// The dialog manager clicks id 1 for an Enter, and id 2 for an Esc, that a control leaves to it.
  void Notified(int nNotifyCode) override;
  EventResult Destroy() override;

  bool lGroup = false;  ///< Begins a new group on its bar.
  bool lBorder;
  OwnedBitmap hBitmap1;  ///< The normal state.
  OwnedBitmap hBitmap2;  ///< The pressed state.
  bool lMOver = false;
  bool lPressed = false;
  bool lLeft = false;  ///< The caption is left-aligned.
  std::function<void(TBtnBmp& button)> bAction;
  std::optional<Popup> oPopup;

 private:
  /// The owner when that is a button bar, else null.
  const TBar* Bar() const;
  /// The width without the popup strip.
  int FaceWidth() const;
  void PaintBackground() const;
  void PaintBitmap() const;
  void PaintCaption() const;
  void PaintStrip() const;
};

/// Draws a bitmap blended by its alpha values or, when it has none, without the pixels that have the colour
/// of its top-left one. A size that is not given is the bitmap's own.
void DRAWTRANSBMP(HDC hDC, HBITMAP hBmp, int nRow, int nCol, std::optional<int> nWidth = {},
                  std::optional<int> nHeight = {});

/// Draws a bitmap in lightened greys, without the pixels that have the colour of its top-left one.
void DRAWGRAY(HDC hDC, HBITMAP hBmp, int nRow, int nCol);

}  // namespace voltarix
