#pragma once

#include <windows.h>

/// The kit's own window messages. A window sends them to the control that a notification concerns.
namespace voltarix::kit_message {

inline constexpr UINT kClick = 2048;  ///< Runs TControl::Click.

// To a scroll-bar control; for the last two, wParam is the thumb's full 32-bit position.
inline constexpr UINT kScrollUp = 2049;
inline constexpr UINT kScrollDown = 2050;
inline constexpr UINT kScrollPageUp = 2051;
inline constexpr UINT kScrollPageDown = 2052;
inline constexpr UINT kThumbPosition = 2058;
inline constexpr UINT kThumbTrack = 2062;

inline constexpr UINT kChange = 2053;   ///< A combo or list box changed; runs TControl::Change.
inline constexpr UINT kColor = 2054;    ///< wParam is the device context; the answer is a brush, or 0.
inline constexpr UINT kCloseUp = 2066;  ///< A combo box's list closed.

inline constexpr UINT kChildColor = 25;  ///< Like WM_CTLCOLOREDIT and its kin; runs TWindow::CtlColor.

// Posted by the kit to itself.
inline constexpr UINT kFocusLeft = 2100;  ///< To a control that lost the focus.
inline constexpr UINT kEndDialog = 2101;  ///< wParam is the dialog's result.

}  // namespace voltarix::kit_message
