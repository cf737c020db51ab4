#pragma once

#include <optional>

#include "preview/layout.h"

// Where the keys, the vertical scroll bar and the wheel take the preview. Keys are virtual-key codes.

namespace voltarix {

/// The key that moves nothing, but brings the position back within its limits.
inline constexpr int kStayKey = 0;

struct PreviewPosition {
  int page = 1;
  Point origin;

  bool operator==(const PreviewPosition&) const = default;
};

struct PreviewLimits {
  bool zoomed = false;
  int page_count = 1;
  Point farthest;  ///< See `farthest_origin`.
};

/// Where the key leads; nothing when it has no meaning in this view. At a limit that is `from` itself.
std::optional<PreviewPosition> position_after(int key, PreviewPosition from, const PreviewLimits& limits);

/// Pages to skip without regard to the limits, and then a key.
struct ScrollStep {
  int pages = 0;
  int key = kStayKey;

  bool operator==(const ScrollStep&) const = default;
};

/// What the vertical bar's arrows (VK_UP, VK_DOWN) and its shaft (VK_PRIOR, VK_NEXT) do.
std::optional<ScrollStep> scroll_step(int key, bool zoomed);

/// The part of the vertical bar that a turn of the wheel stands for. `key_flags` are the message's MK_ flags.
int scroll_key_of_wheel(int key_flags, int delta);

}  // namespace voltarix
