#pragma once

#include <functional>
#include <string>

#include "kit/icon.h"
#include "kit/window.h"

namespace voltarix {

/// An icon in the notification area. The object is also the hidden window that hears of the clicks; the icon
/// goes with `End`, with the object or with the owner's window.
class TTrayIcon : public TWindow {
 public:
  /// Gets the mouse position relative to the icon's own window, ready for TMenu::Activate.
  using ClickBlock = std::function<void(int nRow, int nCol)>;

  /// The message by which the shell reports the mouse; lParam is the mouse message.
  static constexpr UINT kNotification = WM_APP;

  /// An `icon` without a handle gives an entry without a picture.
  TTrayIcon(TWindow& owner, const TIcon& icon, std::string tip, ClickBlock right_click);
  ~TTrayIcon() override;

  EventResult HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  EventResult Destroy() override;

 private:
  void TellShell(DWORD request) const;
  void RightClick() const;

  TIcon picture_;
  std::string tip_;
  ClickBlock right_click_;
};

}  // namespace voltarix
