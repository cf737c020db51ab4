#include "tests/support/input.h"

#include <algorithm>

namespace voltarix::test {
namespace {

/// Without the extended flag these would be the keys of the numeric pad.
bool is_extended(int key) {
  return (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE;
}

/// Windows hands keys to the foreground window, and drops them while that is another program's. A focus event
/// that the display delivers late, after a message box has gone, can leave the desktop in the foreground
/// while a control of this thread still has the focus; the user would then click on the window before typing.
void bring_focus_forward() {
  HWND focus = GetFocus();
  HWND window = focus != nullptr ? GetAncestor(focus, GA_ROOT) : GetActiveWindow();
  if (window != nullptr && GetForegroundWindow() != window) SetForegroundWindow(window);
}

void send_keyboard(const KEYBDINPUT& event) {
  bring_focus_forward();
  INPUT input{.type = INPUT_KEYBOARD};
  input.ki = event;
  SendInput(1, &input, sizeof(input));
}

void send_key(int key, DWORD flags) {
  send_keyboard({.wVk = static_cast<WORD>(key),
                 .wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)),
                 .dwFlags = flags | (is_extended(key) ? KEYEVENTF_EXTENDEDKEY : 0)});
}

void type_without_key(char character) {
  WCHAR wide = 0;
  MultiByteToWideChar(CP_ACP, 0, &character, 1, &wide, 1);
  send_keyboard({.wScan = wide, .dwFlags = KEYEVENTF_UNICODE});
  send_keyboard({.wScan = wide, .dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP});
}

/// A time stamp that lies too long after the previous one for a double click.
DWORD time_of_new_click() {
  static DWORD last = 0;
  last = std::max(GetTickCount(), last + 2 * GetDoubleClickTime());
  return last;
}

void send_mouse(DWORD flags, DWORD time = 0, int data = 0) {
  INPUT input{.type = INPUT_MOUSE};
  input.mi = {.mouseData = static_cast<DWORD>(data), .dwFlags = flags, .time = time};
  SendInput(1, &input, sizeof(input));
}

void click_left(DWORD time) {
  send_mouse(MOUSEEVENTF_LEFTDOWN, time);
  send_mouse(MOUSEEVENTF_LEFTUP, time);
}

POINT middle_of(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right / 2, client.bottom / 2};
}

}  // namespace

void key_down(int key) { send_key(key, 0); }

void key_up(int key) { send_key(key, KEYEVENTF_KEYUP); }

void press_key(int key, std::initializer_list<int> held) {
  std::ranges::for_each(held, key_down);
  key_down(key);
  key_up(key);
  std::ranges::for_each(held, key_up);
}

void type_text(std::string_view text) {
  constexpr int kNeedsShift = 1;
  for (const char character : text) {
    // Asked for an accented letter, the layout may offer the plain one.
    const SHORT scan = static_cast<unsigned char>(character) < 0x80 ? VkKeyScanA(character) : SHORT{-1};
    if (HIBYTE(scan) == 0) {
      press_key(LOBYTE(scan));
    } else if (HIBYTE(scan) == kNeedsShift) {
      press_key(LOBYTE(scan), {VK_SHIFT});
    } else {
      type_without_key(character);
    }
  }
}

void move_mouse(HWND window, int row, int column) {
  POINT point{column, row};
  ClientToScreen(window, &point);
  SetCursorPos(point.x, point.y);
}

void click(HWND window, int row, int column) {
  move_mouse(window, row, column);
  click_left(time_of_new_click());
}

void click(HWND window) {
  const POINT middle = middle_of(window);
  click(window, middle.y, middle.x);
}

void double_click(HWND window, int row, int column) {
  move_mouse(window, row, column);
  const DWORD time = time_of_new_click();
  click_left(time);
  click_left(time);
}

void right_click(HWND window, int row, int column) {
  move_mouse(window, row, column);
  const DWORD time = time_of_new_click();
  send_mouse(MOUSEEVENTF_RIGHTDOWN, time);
  send_mouse(MOUSEEVENTF_RIGHTUP, time);
}

void drag(HWND window, POINT from, POINT to) {
  const DWORD time = time_of_new_click();
  move_mouse(window, from.y, from.x);
  send_mouse(MOUSEEVENTF_LEFTDOWN, time);
  move_mouse(window, to.y, to.x);
  send_mouse(MOUSEEVENTF_LEFTUP, time);
}

void turn_wheel(HWND window, int notches) {
  const POINT middle = middle_of(window);
  move_mouse(window, middle.y, middle.x);
  send_mouse(MOUSEEVENTF_WHEEL, 0, notches * WHEEL_DELTA);
}

}  // namespace voltarix::test
