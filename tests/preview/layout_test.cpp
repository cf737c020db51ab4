/*
 * Checks the preview's geometry as plain numbers, without a window. frame supplies the window's
 * measures; fitted_layout shows the whole page in them, and zoomed_layout a part of it at a chosen
 * scale.
 */
#include "preview/layout.h"

#include <gtest/gtest.h>

namespace voltarix {
namespace {

constexpr Extent kPortrait{4000, 6000};
constexpr Extent kLandscape{4000, 3000};

/// Leaves 1000 pixels across, and `height` between the two bars.
PreviewFrame frame(int height) {
  return {.client_width = 1020,
          .client_height = height + 50,
          .bar_height = 30,
          .status_height = 20,
          .scroll_width = 16,
          .scroll_height = 18};
}

// With 601 the page is 600 high and 600 * 4000 / 6000 = 400 wide, so its left edge is 2 + (1000 -
// 400) / 2 = 302. A height of 666.67 is cut to 666 for the place but rounded to 667 in the
// viewport. Without any height the width alone decides.
TEST(FittedLayout, CentresTheWholePageAndKeepsItsProportions) {
  const struct {
    const char* name;
    int height;
    Extent page;
    Placement place;
    Viewport viewport;
  } cases[] = {
      {"limited by the height", 601, kPortrait, {30, 302, 400, 600}, {400, 600, 4000, 6000}},
      {"limited by the width", 901, kLandscape, {105, 2, 1000, 750}, {1000, 750, 4000, 3000}},
      {"with a fraction", 901, {3000, 2000}, {146, 2, 1000, 666}, {1000, 667, 3000, 2000}},
      {"without any height", 1, kLandscape, {-345, 2, 1000, 750}, {1000, 750, 4000, 3000}},
  };
  for (const auto& [name, height, page, place, viewport] : cases) {
    SCOPED_TRACE(name);
    const PreviewLayout layout = fitted_layout(frame(height), page, {});
    EXPECT_EQ(layout.page, place);
    EXPECT_EQ(layout.viewport, viewport);
    EXPECT_EQ(layout.vertical_bar, (Placement{.top = 30, .left = 1004, .height = height - 1}));
    EXPECT_FALSE(layout.horizontal_bar);
  }
}

TEST(ZoomedLayout, FillsTheRoomThatTheScrollBarsLeave) {
  const PreviewLayout layout = zoomed_layout(frame(520), kPortrait, {}, 1000);
  // From 520 the horizontal bar takes 18 and the margin 2, which leaves 500. With 18 nothing is
  // left, and the bar is dropped.
  EXPECT_EQ(layout.page, (Placement{30, 2, 1000, 500}));
  EXPECT_EQ(layout.vertical_bar, (Placement{.top = 30, .left = 1004, .height = 500}));
  EXPECT_EQ(layout.horizontal_bar, (Placement{.top = 532, .left = 2, .width = 1000}));
  EXPECT_FALSE(zoomed_layout(frame(18), kPortrait, {}, 1000).horizontal_bar);
}

// The reference width fixes the scale: at 1000, 500 pixels show 2000 units. The requested start of
// 1500, 3000 is cut to the page's size less the visible part, so 4000 - 4000 gives 0. The limit
// turns negative when more than the page fits: 6000 - 8000 = -2000.
TEST(ZoomedLayout, KeepsItsScaleAndStaysBeforeTheFarEdges) {
  const struct {
    const char* name;
    int height;
    Extent page;
    int reference_width;
    Viewport viewport;
  } cases[] = {
      {"the first size", 520, kPortrait, 1000, {1000, 500, 4000, 2000, 0, 3000}},
      {"a narrower window", 520, kPortrait, 2000, {1000, 500, 2000, 1000, 1500, 3000}},
      {"landscape",
       520,
       kLandscape,
       1000,
       {1000, 500, 4000 / 1.4, 2000 / 1.4, 4000 - 4000 / 1.4, 3000 - 2000 / 1.4}},
      {"taller than the page", 2020, kPortrait, 1000, {1000, 2000, 4000, 8000, 0, -2000}},
      {"no reference width", 520, kPortrait, 0, {1000, 500, 0, 0, 1500, 3000}},
  };
  for (const auto& [name, height, page, reference_width, viewport] : cases) {
    EXPECT_EQ(zoomed_layout(frame(height), page, {1500, 3000}, reference_width).viewport, viewport) << name;
  }
}

}  // namespace
}  // namespace voltarix
