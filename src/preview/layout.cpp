/*
 * Computes, without touching a window, where the page control and the scroll bars go and which
 * part of the page is shown. Both layouts start from the space that the bars leave, in screen
 * pixels, and pair it with a part of the page in printer pixels. The caller passes the origin in
 * and takes the possibly changed one from the returned viewport.
 */
#include "preview/layout.h"

#include <algorithm>

#include "runtime/number.h"

namespace voltarix {
namespace {

/// Left and right of the page area and, when zoomed, below it.
constexpr int kMargin = 2;
constexpr int kGapBelowFittedPage = 1;
constexpr double kLandscapeMagnification = 1.4;

/// A window can be shrunk until a divisor is 0.
double quotient(double dividend, double divisor) { return divisor == 0 ? 0 : dividend / divisor; }

int whole(double pixels) { return static_cast<int>(pixels); }

int height_between_bars(const PreviewFrame& frame) {
  return frame.client_height - frame.bar_height - frame.status_height;
}

Placement vertical_bar(const PreviewFrame& frame, int height) {
  // This left edge is the client width less the bar's own width, so the bar ends at the window's
  // right edge.
  return {.top = frame.bar_height, .left = usable_width(frame) + 2 * kMargin, .height = height};
}

}  // namespace

int usable_width(const PreviewFrame& frame) { return frame.client_width - frame.scroll_width - 2 * kMargin; }

PreviewLayout fitted_layout(const PreviewFrame& frame, Extent page, Point origin) {
  const int width = usable_width(frame);
  const int height = height_between_bars(frame) - kGapBelowFittedPage;
  const double ratio = quotient(page.width, page.height);

  // Tries the full height first, and falls back on the full width if the page would be too wide. A
  // page of 2000 by 3000 in a space of 200 by 500 has the ratio 0.67 against 0.4, so it becomes
  // 200 by 300.
  Extent shown{.width = height * ratio, .height = static_cast<double>(height)};
  if (quotient(width, height) < ratio) {
    shown = {.width = static_cast<double>(width), .height = quotient(width, ratio)};
  }
  return {.page = {.top = whole(frame.bar_height + (height - shown.height) / 2),
                   .left = whole(kMargin + (width - shown.width) / 2),
                   .width = whole(shown.width),
                   .height = whole(shown.height)},
          .viewport = {.nPixelWidth = shown.width,
                       .nPixelHeight = ROUND(shown.height, 0),
                       .nWidth = page.width,
                       .nHeight = page.height,
                       .nXOrig = origin.x,
                       .nYOrig = origin.y},
          .vertical_bar = vertical_bar(frame, height)};
}

PreviewLayout zoomed_layout(const PreviewFrame& frame, Extent page, Point origin, int reference_width) {
  const int width = usable_width(frame);
  const int room = height_between_bars(frame) - frame.scroll_height;
  const int height = room - kMargin;
  const double magnification = page.width > page.height ? kLandscapeMagnification : 1;
  // With a reference width of 1000 and a page 2000 wide, 800 screen pixels show 1600 printer
  // pixels. On a landscape page that is divided by 1.4, so less of the page fills the same space.
  const auto on_page = [&](int screen_pixels) {
    return ROUND(quotient(screen_pixels * page.width, reference_width), 0) / magnification;
  };

  PreviewLayout layout{.page = {.top = frame.bar_height, .left = kMargin, .width = width, .height = height},
                       .viewport = {.nPixelWidth = static_cast<double>(width),
                                    .nPixelHeight = static_cast<double>(height),
                                    .nWidth = on_page(width),
                                    .nHeight = on_page(height)},
                       .vertical_bar = vertical_bar(frame, room > 0 ? height : room)};
  // Needs the viewport's size, so the origin can be set only after the layout is built. Just the
  // far edges are enforced here: an origin that is already negative is not raised to 0.
  const Point farthest = farthest_origin(page, layout.viewport);
  layout.viewport.nXOrig = std::min(origin.x, farthest.x);
  layout.viewport.nYOrig = std::min(origin.y, farthest.y);
  // Without room the bar stays empty, which tells the caller to put it out of sight.
  if (room > 0) layout.horizontal_bar = {.top = frame.bar_height + room, .left = kMargin, .width = width};
  return layout;
}

Point farthest_origin(Extent page, const Viewport& viewport) {
  return {.x = page.width - viewport.nWidth, .y = page.height - viewport.nHeight};
}

Point origin_centred_on(Point clicked, const Viewport& fitted, const Viewport& zoomed) {
  // If 2000 printer pixels are fitted into 500 screen pixels, a click at 300 means 1200 on the
  // page. A zoomed view 800 wide then starts at 800. A click near the top or left edge can give a
  // negative origin, which is not corrected here.
  return {.x = clicked.x * quotient(fitted.nWidth, fitted.nPixelWidth) - zoomed.nWidth / 2,
          .y = clicked.y * quotient(fitted.nHeight, fitted.nPixelHeight) - zoomed.nHeight / 2};
}

}  // namespace voltarix
