/*
 * Checks, without opening a window, which position a key leads to from a given position and page
 * limits, and which step a turn of the wheel stands for. The cases stand in tables: the key tests
 * hand theirs to one helper that runs position_after on each row, while the wheel test feeds
 * scroll_key_of_wheel into scroll_step. Positions count in pages from 1 and in pixels of the page.
 */
#include "preview/navigation.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace voltarix {
namespace {

// An empty `to` expects no answer to the key. That differs from an answer that changes nothing, as
// VK_NEXT gives on the last page.
struct KeyCase {
  int key;
  PreviewPosition from;
  std::optional<PreviewPosition> to;
};

void expect_moves(const PreviewLimits& limits, const std::vector<KeyCase>& cases) {
  for (const auto& [key, from, to] : cases) {
    EXPECT_EQ(position_after(key, from, limits), to)
        << "key " << key << " on page " << from.page << " at " << from.origin.x << ", " << from.origin.y;
  }
}

// `kStayKey` moves nothing but still brings the page into range: of 8 pages, 15 becomes 8 and -5
// becomes 1.
TEST(PreviewKeys, TurnPagesInTheFittedView) {
  expect_moves({.page_count = 8}, {{VK_HOME, {5}, {{1}}},
                                   {VK_PRIOR, {5}, {{4}}},
                                   {VK_PRIOR, {1}, {{1}}},
                                   {VK_NEXT, {5}, {{6}}},
                                   {VK_NEXT, {8}, {{8}}},
                                   {VK_END, {5}, {{8}}},
                                   {kStayKey, {15}, {{8}}},
                                   {kStayKey, {-5}, {{1}}},
                                   {VK_UP, {5}, std::nullopt},
                                   {VK_RIGHT, {5}, std::nullopt},
                                   {'A', {5}, std::nullopt}});
}

// An arrow moves by 100 and stops at the limits: down from 960 gives 1000, left from 30 gives 0.
// VK_HOME and VK_END keep the page and the x.
TEST(PreviewKeys, MoveOverTheZoomedPageAsFarAsItsEdges) {
  const PreviewPosition middle{5, {200, 500}};
  const PreviewPosition near_start{5, {30, 40}};
  const PreviewPosition near_end{5, {370, 960}};
  expect_moves({.zoomed = true, .page_count = 8, .farthest = {400, 1000}},
               {{VK_HOME, middle, {{5, {200, 0}}}},
                {VK_END, middle, {{5, {200, 1000}}}},
                {VK_PRIOR, middle, {{4, {200, 500}}}},
                {VK_NEXT, middle, {{6, {200, 500}}}},
                {VK_UP, middle, {{5, {200, 400}}}},
                {VK_UP, near_start, {{5, {30, 0}}}},
                {VK_DOWN, middle, {{5, {200, 600}}}},
                {VK_DOWN, near_end, {{5, {370, 1000}}}},
                {VK_LEFT, middle, {{5, {100, 500}}}},
                {VK_LEFT, near_start, {{5, {0, 40}}}},
                {VK_RIGHT, middle, {{5, {300, 500}}}},
                {VK_RIGHT, near_end, {{5, {400, 960}}}},
                {kStayKey, {5, {-70, 5000}}, {{5, {0, 1000}}}},
                {'A', middle, std::nullopt}});
}

// The farthest origin wins over zero here: 0 becomes -300.
TEST(PreviewKeys, LeaveThePageAtTheBottomOfAViewThatIsTallerThanIt) {
  expect_moves({.zoomed = true, .farthest = {0, -300}}, {{kStayKey, {}, {{1, {0, -300}}}}});
}

// A delta of 360, three notches, still gives one step. The middle button makes it ten pages when
// fitted and changes nothing when zoomed.
TEST(PreviewWheel, StepsOnceWhateverTheDelta) {
  const struct {
    bool zoomed;
    int key_flags;
    int delta;
    ScrollStep step;
  } cases[] = {
      {false, 0, 360, {.key = VK_PRIOR}},      {false, MK_SHIFT, 0, {.key = VK_NEXT}},
      {false, MK_MBUTTON, 1, {.pages = -10}},  {false, MK_MBUTTON | MK_SHIFT, -120, {.pages = 10}},
      {true, 0, 120, {.key = VK_UP}},          {true, 0, -120, {.key = VK_DOWN}},
      {true, MK_MBUTTON, 120, {.key = VK_UP}}, {true, MK_MBUTTON, -120, {.key = VK_DOWN}},
  };
  for (const auto& [zoomed, key_flags, delta, step] : cases) {
    EXPECT_EQ(scroll_step(scroll_key_of_wheel(key_flags, delta), zoomed), step)
        << zoomed << ' ' << key_flags << ' ' << delta;
  }
}

}  // namespace
}  // namespace voltarix
