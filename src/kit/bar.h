#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "kit/control.h"
#include "kit/drawing.h"

namespace voltarix {

struct BarOptions {
  int nBtnWidth = 28;
  int nBtnHeight = 28;
  bool l2007 = false;   ///< A blue gradient that turns amber under the mouse; else the button face colour.
  bool lBorder = true;  ///< A line along the bottom edge.
};

/// A button bar along the top of a window. Its buttons are its `aControls`, from left to right; what
/// `bPainted` draws beside them does not flicker.
class TBar : public TControl {
 public:
  /// A button's place, counting from 1; nothing is the end of the bar.
  using Position = std::optional<int>;

  explicit TBar(const BarOptions& options);
  /// Creates the bar at once and makes it the owner's `oBar`.
  static TBar& New(TWindow& owner, const BarOptions& options = {});

  /// Where a new button goes. One that begins a group leaves a gap after the button before it.
  int GetBtnTop() const { return 0; }
  int GetBtnLeft(bool lGroup, Position nPos = {}) const;
  /// Lists a button that was created at that place, and moves the later ones out of its way.
  void Add(TControl& button, Position nPos = {});

  void Adjust() override;
  bool IsTested() const override { return false; }
  EventResult Display() override;
  void Paint() override;
  EventResult EraseBkGnd(HDC /*dc*/) override { return 1; }

  int nBtnWidth;
  int nBtnHeight;
  bool lBorder;
  /// The background of the bar and of its buttons, which pass whether the mouse is over them.
  std::function<std::vector<GradientBand>(bool lMOver)> bClrGrad;

 private:
  std::size_t IndexOf(Position nPos) const;
  /// The first column after the first `count` buttons.
  int EndOfButtons(std::size_t count) const;
};

}  // namespace voltarix
