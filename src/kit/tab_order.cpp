#include "kit/tab_order.h"

#include <algorithm>
#include <vector>

namespace voltarix {
namespace {

struct Place {
  HWND window;
  bool is_stop;
};

bool is_container(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0; }

/// Lists the children of `parent`, each container followed by what it holds.
// NOLINTNEXTLINE(misc-no-recursion): as deep as folders are nested.
void collect_places(HWND parent, bool parent_usable, std::vector<Place>& places) {
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    const bool usable = parent_usable && (style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
    places.push_back({child, usable && (style & WS_TABSTOP) != 0});
    if (is_container(child)) collect_places(child, usable, places);
  }
}

std::vector<Place> places_within(HWND window) {
  std::vector<Place> places;
  if (window != nullptr) collect_places(window, true, places);
  return places;
}

}  // namespace

HWND next_tab_stop(HWND control, bool backwards) {
  std::vector<Place> places = places_within(GetAncestor(control, GA_ROOT));
  if (backwards) std::ranges::reverse(places);

  // A part of a control, such as a combo box's edit field, stands at that control's place.
  auto here = places.end();
  for (HWND window = control; window != nullptr && here == places.end();
       window = GetAncestor(window, GA_PARENT)) {
    here = std::ranges::find(places, window, &Place::window);
  }
  if (here == places.end()) return nullptr;

  std::rotate(places.begin(), here, places.end());
  const auto next = std::ranges::find_if(places.begin() + 1, places.end(), &Place::is_stop);
  return next == places.end() ? nullptr : next->window;
}

HWND first_tab_stop(HWND dialog) {
  for (const Place& place : places_within(dialog)) {
    if (place.is_stop && !is_container(place.window)) return place.window;
  }
  return nullptr;
}

}  // namespace voltarix
