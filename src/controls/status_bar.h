#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kit/msg_item.h"
#include "kit/timer.h"

namespace voltarix {

struct MsgBarOptions {
  std::string cMsg = {};  ///< Also becomes the default message.
  bool lCentered = false;
  bool lClock = false;
  bool lDate = false;
  bool lKbd = false;
  Color nClrFore = GetSysColor(COLOR_WINDOWTEXT);
  Color nClrBack = GetSysColor(COLOR_WINDOW);
  TFont oFont = {};  ///< By default the system's dialog font.
  bool lInset = true;
  bool l2007 = false;
  bool l2010 = false;
};

/// The status bar at the bottom of a window: a message at the left; the keyboard indicators, the date and the
/// clock at the right. It follows the window's size once it is stored in the window's `oMsgBar`:
///
///     window.oMsgBar = &TMsgBar::New(window, {.lClock = true, .lDate = true, .lKbd = true, .l2007 = true});
class TMsgBar : public MsgItemBar {
 public:
  explicit TMsgBar(const MsgBarOptions& options);
  /// Creates the bar at once; the owner's window must exist.
  static TMsgBar& New(TWindow& owner, const MsgBarOptions& options = {});
  static TMsgBar& New(const MsgBarOptions& options) { return New(DefaultOwner(), options); }

  void ClockOn();
  void DateOn();
  /// Adds the indicators of Num Lock and Caps Lock.
  void KeybOn();
  /// Starts the bar's one timer, unless it runs already.
  void CheckTimer();
  /// Refreshes the timed items.
  void TimerEval();

  void Adjust() override;
  void SetMsg(const std::string& text) override;
  bool IsTested() const override { return false; }
  EventResult Display() override;
  void Paint() override;
  EventResult EraseBkGnd(HDC /*dc*/) override { return 1; }
  /// `Paint` has covered the whole bar already.
  void PaintBar(int /*left*/, int /*width*/) override {}
  EventResult MouseMove(int nRow, int nCol, int nKeyFlags) override;
  EventResult LButtonDown(int nRow, int nCol, int nKeyFlags) override;
  EventResult Destroy() override;

  bool lCentered;       ///< Kept for callers: the message always starts at the left.
  std::string cMsgDef;  ///< Shown while `cMsg` is empty.
  std::optional<TTimer> oTimer;

 private:
  TMsgItem& AddTimedItem(const std::string& text, std::function<void()> action = {});
  void AddKeyItem(const std::string& text, int key);
  const TMsgItem* ClickableItemAt(int nRow, int nCol) const;
  void PaintMessage() const;
};

/// The last bar created, also when its window has closed. Null before the first and once that object is gone.
TMsgBar* GETMSGBARDEFAULT();

}  // namespace voltarix
