#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/script.h"

namespace voltarix::test {

/// A message box as the user saw it.
struct ShownMessage {
  std::string text;  ///< Lines end in CR LF.
  std::string title;
  UINT style = 0;  ///< The MB_ flags of its buttons, its icon and its default button.
  HWND owner = nullptr;
};

/// Records and answers every real message box that this thread shows while it lives.
class MessageBoxAnswerer {
 public:
  /// The buttons to press in turn (IDOK, IDNO...). When they are used up, each box gets its first button.
  MessageBoxAnswerer(std::initializer_list<int> answers = {});

  void answer_next_with(int button) { answers_.push_back(button); }

  /// A box is listed from the moment it is answered.
  const std::vector<ShownMessage>& shown() const { return shown_; }
  std::vector<std::string> texts() const;
  std::size_t count() const { return shown_.size(); }

  /// Runs while each box is on the screen, before it is answered.
  std::function<void(const ShownMessage&)> while_shown;

 private:
  void answer(HWND box);

  std::deque<int> answers_;
  std::vector<ShownMessage> shown_;
  Ticker ticker_;
};

/// A visible message box of this thread, or null.
HWND find_message_box();

}  // namespace voltarix::test
