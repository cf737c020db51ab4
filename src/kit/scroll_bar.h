#pragma once

#include <functional>
#include <optional>

#include "kit/control.h"

namespace voltarix {

struct ScrollBarOptions {
  bool lVertical = true;
  int nMin = 0;
  int nMax = 0;

  // For New. By default a vertical bar measures 16 x 100 pixels and a horizontal one 100 x 17.
  int nTop = 0;
  int nLeft = 0;
  std::optional<int> nWidth = {};
  std::optional<int> nHeight = {};
};

/// A scroll bar with a 32-bit range. On a horizontal one, up is left and down is right.
class TScrollBar : public TControl {
 public:
  explicit TScrollBar(const ScrollBarOptions& options);
  /// A child control. It takes no focus; what the user does moves the position and then evaluates a block.
  static TScrollBar& New(TWindow& owner, const ScrollBarOptions& options);
  /// One of the two bars in the frame of `owner`, whose window must exist. It has no window of its own and is
  /// shown only while `nMax` exceeds `nMin`; what the user does goes to the owner's VScroll or HScroll.
  static TScrollBar& WinNew(TWindow& owner, const ScrollBarOptions& options);

  /// The position is brought into the range. With `max` below `min` it stays at `min`.
  void SetRange(int min, int max);
  void SetPos(int position);
  int GetPos() const { return position_; }
  /// Sizes the thumb for a view of `size` positions; the last position is then `nMax` - `size` + 1.
  void SetPage(int size, bool lRedraw = true);

  // Each moves the position by one, within the range, and then evaluates its block, also at an end.
  void GoUp();
  void GoDown();
  void PageUp();
  void PageDown();
  /// `bTrack` receives the position that the bar took.
  void ThumbTrack(int position);

  void Initiate(HWND hDlg) override;
  EventResult HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  bool IsTested() const override { return false; }

  int nMin;  ///< Changed by SetRange only.
  int nMax;  ///< Changed by SetRange only.
  std::function<void()> bGoUp;
  std::function<void()> bGoDown;
  std::function<void()> bPageUp;
  std::function<void()> bPageDown;
  std::function<void(int nPos)> bTrack;

 private:
  int Clamped(long long position) const;
  void Step(int distance, const std::function<void()>& block);
  /// Hands Windows the parts of the state that the SIF_ flags `parts` name.
  void Publish(UINT parts, bool redraw = true) const;

  int bar_ = SB_CTL;
  int position_;
  int page_ = 0;
};

/// Where the user holds the thumb of a window's bar (SB_VERT, SB_HORZ or SB_CTL), in full 32 bits; 0 on
/// failure.
int GETSCROLLINFOPOS(HWND hWnd, int nBar);

}  // namespace voltarix
