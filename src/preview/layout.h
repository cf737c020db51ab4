#pragma once

#include <optional>

// Where the page and the scroll bars go in the preview window, and which part of the page shows.

namespace voltarix {

struct Extent {
  double width = 0;
  double height = 0;
};

struct Point {
  double x = 0;
  double y = 0;

  bool operator==(const Point&) const = default;
};

/// The part of a page that is shown, and the screen size it is shown at. Fractions are dropped when drawing.
struct Viewport {
  double nPixelWidth = 0;  ///< In screen pixels.
  double nPixelHeight = 0;
  double nWidth = 0;  ///< In printer pixels, like the origin.
  double nHeight = 0;
  double nXOrig = 0;
  double nYOrig = 0;

  bool operator==(const Viewport&) const = default;
};

/// The measures of the window that the layout depends on, in screen pixels.
struct PreviewFrame {
  int client_width = 0;
  int client_height = 0;
  int bar_height = 0;
  int status_height = 0;
  int scroll_width = 0;   ///< Of a vertical scroll bar.
  int scroll_height = 0;  ///< Of a horizontal one.
};

/// Where a control goes in the client area. A size that is not given stays.
struct Placement {
  int top = 0;
  int left = 0;
  std::optional<int> width = {};
  std::optional<int> height = {};

  bool operator==(const Placement&) const = default;
};

struct PreviewLayout {
  Placement page;
  Viewport viewport;
  Placement vertical_bar;
  std::optional<Placement> horizontal_bar;  ///< Nothing when it is to be out of sight.
};

/// The width that is left for the page.
int usable_width(const PreviewFrame& frame);

/// The whole page, as large as it fits, and centred. The origin stays.
PreviewLayout fitted_layout(const PreviewFrame& frame, Extent page, Point origin);

/// A part of the page, at the scale at which a portrait page is `reference_width` screen pixels wide; a
/// landscape page is magnified further. The origin moves back if the view would pass the page's far edges.
PreviewLayout zoomed_layout(const PreviewFrame& frame, Extent page, Point origin, int reference_width);

/// The origin at which the view touches the right and bottom edges. Negative where it exceeds the page.
Point farthest_origin(Extent page, const Viewport& viewport);

/// The origin at which the middle of `zoomed` shows what `fitted` shows at the screen pixel `clicked`.
Point origin_centred_on(Point clicked, const Viewport& fitted, const Viewport& zoomed);

}  // namespace voltarix
