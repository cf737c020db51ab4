#pragma once

#include <array>

#include "kit/drawing.h"

/// The colours that bars and menus share in the 2007 look.
namespace voltarix::look_2007 {

inline constexpr std::array<GradientBand, 2> kFace{{
    {0.4, RGB(240, 246, 254), RGB(221, 232, 247)},
    {0.6, RGB(208, 222, 242), RGB(226, 236, 250)},
}};

/// Under the mouse.
inline constexpr std::array<GradientBand, 2> kHot{{
    {0.4, RGB(255, 250, 224), RGB(255, 236, 170)},
    {0.6, RGB(255, 218, 112), RGB(255, 236, 168)},
}};

inline constexpr COLORREF kLine = RGB(150, 172, 204);
inline constexpr COLORREF kHighlight = RGB(255, 255, 255);

}  // namespace voltarix::look_2007
