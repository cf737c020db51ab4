/*
 * Finds message boxes among this thread's windows, reads back what they show and presses a button
 * in them. The ticker's callback looks for a box and passes it to answer(), which records it, runs
 * the test's hook and sends the button's command. A window property marks a box that has been
 * handled, so later ticks leave it alone. The flags of the original call are worked out from the
 * child windows.
 */
#include "tests/support/message_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "kit/window.h"

namespace voltarix::test {
namespace {

constexpr const char* kDialogClass = "#32770";
constexpr const char* kAnsweredMark = "answered";

std::vector<HWND> visible_children(HWND window) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsWindowVisible(child)) children.push_back(child);
  }
  return children;
}

bool is_button(HWND window) { return window_class(window) == "Button"; }

// Other dialogs share this window class, so the children decide: one visible edit field, for
// example, rules a window out.
bool is_message_box(HWND window) {
  const auto belongs_there = [](HWND child) { return is_button(child) || window_class(child) == "Static"; };
  return IsWindowVisible(window) && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() &&
         OWNDFROMHWND(window) == nullptr && std::ranges::all_of(visible_children(window), belongs_there);
}

/// From left to right.
std::vector<int> button_ids(HWND box) {
  // The map sorts by left edge, since sibling order need not match the screen: IDNO at 300 and
  // IDYES at 200 give {IDYES, IDNO}.
  std::map<LONG, int> by_position;
  for (HWND child : visible_children(box)) {
    RECT place{};
    GetWindowRect(child, &place);
    if (is_button(child)) by_position[place.left] = GetDlgCtrlID(child);
  }
  std::vector<int> ids;
  ids.reserve(by_position.size());
  for (const auto& [left, id] : by_position) ids.push_back(id);
  return ids;
}

UINT button_style(HWND box) {
  const std::map<std::vector<int>, UINT> sets{
      {{IDOK, IDCANCEL}, MB_OKCANCEL}, {{IDYES, IDNO, IDCANCEL}, MB_YESNOCANCEL}, {{IDYES, IDNO}, MB_YESNO}};
  const std::vector<int> ids = button_ids(box);
  UINT style = sets.contains(ids) ? sets.at(ids) : MB_OK;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if ((GetWindowLongA(GetDlgItem(box, ids[i]), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      // The MB_DEFBUTTON flags are multiples of MB_DEFBUTTON2: index 0 adds nothing, and index 2
      // gives MB_DEFBUTTON3.
      style |= static_cast<UINT>(i) * MB_DEFBUTTON2;
    }
  }
  return style;
}

UINT icon_style(HWND label) {
  // LoadIconA returns shared handles for system icons, so comparing handles is enough to recognise
  // one.
  const std::map<HICON, UINT> icons{{LoadIconA(nullptr, IDI_HAND), MB_ICONSTOP},
                                    {LoadIconA(nullptr, IDI_QUESTION), MB_ICONQUESTION},
                                    {LoadIconA(nullptr, IDI_EXCLAMATION), MB_ICONEXCLAMATION},
                                    {LoadIconA(nullptr, IDI_ASTERISK), MB_ICONINFORMATION}};
  const auto found = icons.find(reinterpret_cast<HICON>(SendMessageA(label, STM_GETICON, 0, 0)));
  return found == icons.end() ? 0 : found->second;
}

ShownMessage read(HWND box) {
  ShownMessage message{
      .title = window_text(box), .style = button_style(box), .owner = GetWindow(box, GW_OWNER)};
  for (HWND child : visible_children(box)) {
    if (is_button(child)) continue;
    if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      message.style |= icon_style(child);
    } else {
      message.text = window_text(child);
    }
  }
  return message;
}

}  // namespace

HWND find_message_box() {
  HWND window = nullptr;
  while ((window = FindWindowExA(nullptr, window, kDialogClass, nullptr)) != nullptr) {
    if (is_message_box(window)) break;
  }
  return window;
}

// The callback uses the other members, so ticker_ is declared last: it is built after them and
// destroyed before them.
MessageBoxAnswerer::MessageBoxAnswerer(std::initializer_list<int> answers)
    : answers_(answers), ticker_([this] {
        HWND box = find_message_box();
        if (box != nullptr && GetPropA(box, kAnsweredMark) == nullptr) answer(box);
      }) {}

void MessageBoxAnswerer::answer(HWND box) {
  // Marked before the hook runs: if while_shown serves messages, another tick may find this same
  // box and must not answer it again.
  SetPropA(box, kAnsweredMark, this);
  const ShownMessage message = read(box);
  if (while_shown) while_shown(message);
  shown_.push_back(message);

  const std::vector<int> buttons = button_ids(box);
  int button = answers_.empty() ? buttons.front() : answers_.front();
  if (!answers_.empty()) answers_.pop_front();
  // A wrong answer fails the test but still presses the first button, because an open box would
  // hold up the code that showed it.
  if (std::ranges::find(buttons, button) == buttons.end()) {
    ADD_FAILURE() << "The box \"" << message.text << "\" has no button " << button;
    button = buttons.front();
  }
  SendMessageA(box, WM_COMMAND, button, 0);
}

std::vector<std::string> MessageBoxAnswerer::texts() const {
  std::vector<std::string> all;
  all.reserve(shown_.size());
  for (const ShownMessage& message : shown_) all.push_back(message.text);
  return all;
}

}  // namespace voltarix::test
