/*
 * Turns keys, scroll bar parts and wheel turns into a new page or origin, without changing any
 * state itself. A wheel turn becomes a part of the bar, scroll_step turns that into pages and a
 * key, and position_after applies a key within the limits.
 */
#include "preview/navigation.h"

#include <windows.h>

#include <algorithm>

namespace voltarix {
namespace {

constexpr double kArrowStep = 100;  // Printer pixels, whatever the scale on the screen.
constexpr int kPagesPerLeap = 10;

std::optional<int> page_after(int key, int page, int page_count) {
  switch (key) {
    case VK_HOME:
      return 1;
    case VK_PRIOR:
      return std::max(page - 1, 1);
    case VK_NEXT:
      return std::min(page + 1, page_count);
    case VK_END:
      return page_count;
    case kStayKey:
      // Brings a page back after a leap past either end. The page count must be at least 1, as
      // std::clamp needs its bounds in order.
      return std::clamp(page, 1, page_count);
    default:
      return std::nullopt;
  }
}

/// Not std::clamp: `farthest` is negative when the view exceeds the page, and then it is what counts.
double within(double coordinate, double farthest) { return std::min(std::max(coordinate, 0.0), farthest); }

std::optional<Point> origin_after(int key, Point origin, Point farthest) {
  switch (key) {
    case VK_HOME:
      return Point{origin.x, 0};
    case VK_END:
      // Negative when the view is taller than the page; the same value is the limit for VK_DOWN.
      return Point{origin.x, farthest.y};
    case VK_UP:
      return Point{origin.x, std::max(origin.y - kArrowStep, 0.0)};
    case VK_DOWN:
      return Point{origin.x, std::min(origin.y + kArrowStep, farthest.y)};
    case VK_LEFT:
      return Point{std::max(origin.x - kArrowStep, 0.0), origin.y};
    case VK_RIGHT:
      return Point{std::min(origin.x + kArrowStep, farthest.x), origin.y};
    case kStayKey:
      return Point{within(origin.x, farthest.x), within(origin.y, farthest.y)};
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<PreviewPosition> position_after(int key, PreviewPosition from, const PreviewLimits& limits) {
  if (limits.zoomed) {
    // The zoomed view gets the key first, so VK_HOME and VK_END move within the page. VK_PRIOR and
    // VK_NEXT mean nothing to origin_after and go on to turn the page below, with the origin kept.
    // kStayKey ends here and leaves the page number unchecked.
    if (const auto origin = origin_after(key, from.origin, limits.farthest)) return {{from.page, *origin}};
  }
  if (const auto page = page_after(key, from.page, limits.page_count)) return {{*page, from.origin}};
  return std::nullopt;
}

std::optional<ScrollStep> scroll_step(int key, bool zoomed) {
  switch (key) {
    case VK_UP:
      return ScrollStep{.key = zoomed ? VK_UP : VK_PRIOR};
    case VK_DOWN:
      return ScrollStep{.key = zoomed ? VK_DOWN : VK_NEXT};
    case VK_PRIOR:
      // The leap leaves the key at kStayKey, which then corrects the page: from page 4 of 12, ten
      // further is 14 and becomes 12.
      return zoomed ? ScrollStep{.key = VK_UP} : ScrollStep{.pages = -kPagesPerLeap};
    case VK_NEXT:
      return zoomed ? ScrollStep{.key = VK_DOWN} : ScrollStep{.pages = kPagesPerLeap};
    default:
      return std::nullopt;
  }
}

int scroll_key_of_wheel(int key_flags, int delta) {
  // With the middle button held the wheel acts as the bar's shaft, so it leaps in the fitted view.
  if ((key_flags & MK_MBUTTON) != 0) return delta > 0 ? VK_PRIOR : VK_NEXT;
  return delta > 0 ? VK_UP : VK_DOWN;
}

}  // namespace voltarix
