#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "kit/dialog.h"
#include "kit/message_loop.h"
#include "library/core/validation.h"
#include "runtime/settings.h"
#include "tests/support/input.h"
#include "tests/support/message_boxes.h"
#include "tests/support/value_printers.h"

namespace voltarix::test {

/// For tests that work a modeless dialog with the real keyboard and mouse, under the library's date settings.
/// Each action has taken effect when it returns.
class FormFixture : public testing::Test {
 protected:
  FormFixture() {
    settings().date_format = "dd/mm/yy";
    settings().epoch = 1980;
  }

  /// Shows the dialog with the library's validation.
  static void open(TDialog& dialog) {
    dialog.Activate({.lCentered = true, .bValid = valid_clause(dialog), .lModal = false});
    SYSREFRESH();
  }
  static void type(std::string_view text) {
    type_text(text);
    SYSREFRESH();
  }
  static void press(int key, std::initializer_list<int> held = {}) {
    press_key(key, held);
    SYSREFRESH();
  }
  static void click_on(const TWindow& window) {
    click(window.hWnd);
    SYSREFRESH();
  }
  /// Does what the OK button does. Returns whether the dialog closed.
  static bool confirm(TDialog& dialog) {
    confirm_dialog(dialog);
    SYSREFRESH();
    return dialog.hWnd == nullptr;
  }

  MessageBoxAnswerer boxes;

 private:
  ScopedValue<Settings> saved_{settings()};
};

}  // namespace voltarix::test
