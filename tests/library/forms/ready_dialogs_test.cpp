// The input box and the about box.

#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "library/forms/about_box.h"
#include "library/forms/input_box.h"
#include "tests/support/form_fixture.h"
#include "tests/support/pixels.h"
#include "tests/support/script.h"

namespace voltarix::test {
namespace {

using ReadyDialogs = FormFixture;

// Looks in the active window, so it works only while the box under test is in front.
std::string item_text(int id) { return window_text(GetDlgItem(GetActiveWindow(), id)); }

// Alt+C confirms like Enter, and Alt+A cancels like Escape. A confirmed text is padded to the
// variable's old width of 8, and confirming without typing keeps the old name.
TEST_F(ReadyDialogs, InputReachesTheVariableOnlyWhenConfirmed) {
  const struct {
    std::string keys;
    int last_key;
    std::initializer_list<int> held;
    bool confirmed;
    std::string value;
  } cases[] = {
      {"Bruno", VK_RETURN, {}, true, "Bruno   "},   {"Bruno", 'C', {VK_MENU}, true, "Bruno   "},
      {"", VK_RETURN, {}, true, "Ada     "},        {"Bruno", VK_ESCAPE, {}, false, "Ada     "},
      {"Bruno", 'A', {VK_MENU}, false, "Ada     "},
  };
  for (const auto& use : cases) {
    std::string name = "Ada     ";
    Script script;
    // Queued before MSGGET, which returns only when the box has closed.
    script.then([&] {
      EXPECT_EQ(window_text(GetActiveWindow()), "Cliente");
      EXPECT_EQ(item_text(101), "Nome:");
      save_screenshot(GetActiveWindow(), "input_box");
      type_text(use.keys);
      press_key(use.last_key, use.held);
    });
    EXPECT_EQ(MSGGET("Cliente", "Nome:", name), use.confirmed) << use.last_key;
    EXPECT_EQ(name, use.value) << use.last_key;
    // Handles what is left of the closed box before the next one opens.
    SYSREFRESH();
  }
}

TEST_F(ReadyDialogs, InputRefusesAnImpossibleDate) {
  Date date;
  Script script;
  // Set by the first action. The condition below reads it only after a message box has been
  // counted, which cannot happen before that action has typed the wrong date.
  const TWindow* field = nullptr;
  script.then([&] {
    field = OWNDFROMHWND(GetFocus());
    type_text("310221\r");
  });
  // The validation, which lets no second OK through, lasts as long as the field is red.
  script.when([&] { return boxes.count() == 1 && field->nClrPane != kInvalidFieldColor; },
              [] { type_text("280221\r"); });

  EXPECT_TRUE(MSGGET("Scadenza", "Data:", date));
  EXPECT_THAT(boxes.texts(), testing::ElementsAre("Data non valida."));
  EXPECT_EQ(date, Date(2021, 2, 28));
}

// The identifiers 101 to 103 belong to logo, name and version, and INFOS puts "Versione: " before
// the number it is given.
TEST_F(ReadyDialogs, AboutShowsLogoNameAndVersion) {
  Script script;
  script.then([] {
    EXPECT_EQ(item_text(102), "Fatture");
    EXPECT_EQ(item_text(103), "Versione: 2.1");
    const Capture logo = capture(GetDlgItem(GetActiveWindow(), 101));
    // Fewer than half the pixels in the dialog's own colour means that a picture has really been
    // drawn.
    EXPECT_LT(logo.count(GetSysColor(COLOR_BTNFACE)), logo.width * logo.height / 2);
    save_screenshot(GetActiveWindow(), "about_box");
    press_key(VK_RETURN);
  });
  INFOS("Fatture", "2.1");
}

}  // namespace
}  // namespace voltarix::test
