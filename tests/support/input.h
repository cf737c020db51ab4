#pragma once

#include <windows.h>

#include <initializer_list>
#include <string_view>

// A real keyboard and mouse. The input only joins the system's queue: it takes effect when messages are next
// served (SYSREFRESH, pump_until, or the loop that a Script runs in). Keys go to the window that has this
// thread's focus, which is first brought to the foreground when it is not there.

namespace voltarix::test {

/// Presses and releases a virtual key while `held` (VK_SHIFT, VK_CONTROL, VK_MENU) are down.
void press_key(int key, std::initializer_list<int> held = {});
void key_down(int key);
void key_up(int key);

/// Types a Windows-1252 text; "\t", "\r" and "\b" are their keys.
void type_text(std::string_view text);

/// Points are in the client area of `window`, row first.
void move_mouse(HWND window, int row, int column);
/// Two clicks never merge into a double click, however quickly they follow each other.
void click(HWND window, int row, int column);
/// In the middle of the window.
void click(HWND window);
void double_click(HWND window, int row, int column);
void right_click(HWND window, int row, int column);
/// Presses the left button at one point and releases it at the other.
void drag(HWND window, POINT from, POINT to);
/// With the mouse in the middle of `window`; positive notches turn away from the user.
void turn_wheel(HWND window, int notches);

}  // namespace voltarix::test
