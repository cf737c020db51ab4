/*
 * Gives the preview tests their means of looking at pixels and of playing the user. The matcher
 * and `bounds_of` work on captured pictures; the fixture finds the preview through the active
 * window, so its helpers work only while the preview is active, in steps of a script that runs
 * during the preview.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "kit/control.h"
#include "tests/print/print_fixture.h"
#include "tests/support/input.h"
#include "tests/support/pixels.h"
#include "tests/support/script.h"

namespace voltarix::test {

/// The bounds of the pixels of one colour; nothing when there are none.
inline std::optional<Area> bounds_of(COLORREF color, const Capture& picture) {
  // Top and left start at the far edges, so the first match replaces them. Bottom stays 0 until a
  // match, which marks the empty result, and it lies one past the last row: a dot at 20, 30 gives
  // 20, 30, 21, 31.
  Area found{.top = picture.height, .left = picture.width};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.at(x, y) != color) continue;
      found = {std::min(found.top, y), std::min(found.left, x), y + 1, std::max(found.right, x + 1)};
    }
  }
  return found.bottom > 0 ? std::optional(found) : std::nullopt;
}

// The worst of the four edges decides, so each may be off by `pixels`.
MATCHER_P2(IsWithin, pixels, area, "") {
  return std::max({std::abs(arg.top - area.top), std::abs(arg.left - area.left),
                   std::abs(arg.bottom - area.bottom), std::abs(arg.right - area.right)}) <= pixels;
}

/// For tests that play the user of a real preview, with a Script.
class PreviewFixture : public PrintTest {
 protected:
  static constexpr const char* kDocument = "Listino";
  using PagePainter = std::function<void(TPrinter& job, int page)>;

  static void draw_pages(TPrinter& job, int count, const PagePainter& draw) {
    for (int page = 1; page <= count; ++page) {
      job.StartPage();
      draw(job, page);
      job.EndPage();
    }
  }

  /// The preview window, while it is the active one.
  static TWindow& window() { return *OWNDFROMHWND(GetActiveWindow()); }

  // `after` continues the search behind a sibling, to reach a second child of the same class.
  static HWND child(const char* window_class, HWND after = nullptr) {
    return FindWindowExA(window().hWnd, after, window_class, nullptr);
  }

  static void click_button(const std::string& tooltip) {
    const auto& buttons = window().oBar->aControls;
    // A failed assertion leaves this function without a click, but the caller goes on.
    const auto button = std::ranges::find(buttons, tooltip, &TControl::cToolTip);
    ASSERT_NE(button, buttons.end()) << tooltip;
    click((*button)->hWnd);
  }

  static void click_exit() { click_button("Esci dall'anteprima di stampa"); }
};

}  // namespace voltarix::test
