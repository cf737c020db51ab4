/*
 * Opens popup menus and tray icons on a real window and checks which action runs, where the menu
 * stands and what is left afterwards. Activate returns only after the menu has closed, so input
 * comes from a Script armed before it, which waits until the menu is open. The actions append to
 * chosen_, which the tests read once Activate is back. The tray tests share the fixture and ask
 * the shell itself whether an icon is there.
 */
#include "kit/menu.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <array>
#include <optional>
#include <stdexcept>

#include "kit/tray_icon.h"
#include "tests/support/handle_counts.h"
#include "tests/support/input.h"
#include "tests/support/open_menu.h"
#include "tests/support/pixels.h"
#include "tests/support/script.h"

namespace voltarix::test {
namespace {

RECT screen_place(HWND window) {
  RECT place{};
  GetWindowRect(window, &place);
  return place;
}

class Menu : public testing::Test {
 protected:
  Menu() { window_.Show(); }

  // The actions capture this, so the menu must not outlive the fixture. The empty item is the
  // separator, and "Salva" has no letter, so it has to be clicked.
  TMenu Sample(bool l2007) {
    return {.aItems = {{"&Apri", [this] { chosen_ += "open "; }},
                       {},
                       {"Salva", [this] { chosen_ += "save "; }},
                       {"&Chiudi", [this] { chosen_ += "close "; }}},
            .l2007 = l2007};
  }

  /// Opens the menu and gives `input` once it shows.
  void Use(const TMenu& menu, const Script::Action& input) {
    Script script;
    script.when(menu_is_open, input);
    menu.Activate(20, 30, window_);
  }

  // A popup without a frame: its client area starts at its corner, so row 20, column 30 is screen
  // position top 220, left 130.
  TWindow window_{{.bounds = RECT{100, 200, 500, 500}, .nStyle = WS_POPUP}};
  std::string chosen_;
};

TEST_F(Menu, RunsTheChosenActionOnceInBothLooks) {
  for (const bool l2007 : {false, true}) {
    SCOPED_TRACE(l2007);
    chosen_.clear();
    // Escape must add nothing to chosen_.
    Use(Sample(l2007), [] { press_key(VK_ESCAPE); });
    Use(Sample(l2007), [] { click(open_menu(), 12, 30); });
    Use(Sample(l2007), [] { type_text("c"); });
    EXPECT_EQ(chosen_, "open close ");
  }
}

TEST_F(Menu, OpensAtThePointWithRowsOf20AndSeparatorsOf10) {
  Script script;
  // The mouse first rests on the last row, so the later click shows that the row under it counts,
  // not the one highlighted before.
  script.when(menu_is_open, [] { move_mouse(open_menu(), 62, 30); }).then([] {
    save_screenshot(open_menu(), "menu");
    const RECT place = screen_place(open_menu());
    EXPECT_EQ(place.left, 130);
    EXPECT_EQ(place.top, 220);
    EXPECT_EQ(place.bottom - place.top, 3 * 20 + 10 + 6);
    click(open_menu(), 42, 30);
  });
  Sample(true).Activate(20, 30, window_);
  EXPECT_EQ(chosen_, "save ") << "the click was on the row below the separator";
}

TEST_F(Menu, AnActionThatThrowsReachesTheCallerAndLeavesNothingBehind) {
  const TMenu menu{.aItems = {{"&Guasto", [] { throw std::runtime_error("failed"); }}}, .l2007 = true};
  const auto choose = [&] { EXPECT_THROW(Use(menu, [] { type_text("g"); }), std::runtime_error); };
  // Runs once before counting, so that resources made at first use do not show up as a difference.
  choose();
  const HandleCounts before = handle_counts();
  choose();
  EXPECT_EQ(handle_counts(), before);
}

using TrayIcon = Menu;

bool shell_shows_icon_of(HWND window) {
  NOTIFYICONDATAA entry{.cbSize = sizeof entry, .hWnd = window};
  // With no flags set this changes nothing and merely tells whether the icon exists. It asks for
  // id 0, the one left by the initialiser, so the icon must be registered under that id.
  return Shell_NotifyIconA(NIM_MODIFY, &entry) != FALSE;
}

TEST_F(TrayIcon, ShowsUntilItOrItsOwnerEnds) {
  const TIcon icon = TIcon::from_system(IDI_INFORMATION);
  // Longer than the shell's tip field, which must not keep the icon from appearing.
  TTrayIcon ended(window_, icon, std::string(300, 't'), {});
  std::optional<TTrayIcon> destroyed(std::in_place, window_, icon, "Tip", nullptr);
  const TTrayIcon orphaned(window_, TIcon(), "No picture", {});
  // The handles are copied now, because the objects they come from are ended or destroyed below.
  const std::array windows{ended.hWnd, destroyed->hWnd, orphaned.hWnd};
  for (HWND window : windows) EXPECT_TRUE(shell_shows_icon_of(window));

  ended.End();
  destroyed.reset();
  EXPECT_FALSE(shell_shows_icon_of(windows[0]));
  EXPECT_FALSE(shell_shows_icon_of(windows[1]));
  window_.End();
  EXPECT_FALSE(shell_shows_icon_of(windows[2]));
}

TEST_F(TrayIcon, ComesBackWithANewTaskbar) {
  const TTrayIcon tray(window_, TIcon(), "Tip", {});
  NOTIFYICONDATAA entry{.cbSize = sizeof entry, .hWnd = tray.hWnd};
  // Removes the icon behind the object's back, as happens when the taskbar restarts. The shell
  // then announces itself with the registered message sent next.
  ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &entry));
  tray.SendMsg(RegisterWindowMessageA("TaskbarCreated"));
  EXPECT_TRUE(shell_shows_icon_of(tray.hWnd));
}

TEST_F(TrayIcon, TheRightButtonOpensAMenuAtTheMouseThatCanEndTheOwner) {
  const TMenu menu{.aItems = {{"&Chiudi", [this] { window_.End(); }}}, .l2007 = true};
  const TTrayIcon tray(window_, TIcon(), "Tip",
                       [&](int row, int column) { menu.Activate(row, column, tray); });
  SetCursorPos(640, 600);
  // Sent before the script is armed: the left button must open no menu, as nothing would be there
  // to close it.
  tray.SendMsg(TTrayIcon::kNotification, 0, WM_LBUTTONDOWN);

  Script script;
  script.when(menu_is_open, [] {
    EXPECT_EQ(screen_place(open_menu()).left, 640);
    EXPECT_EQ(screen_place(open_menu()).top, 600);
    click(open_menu());
  });
  // The action destroys the owner while the tray icon's own handler is still running.
  tray.SendMsg(TTrayIcon::kNotification, 0, WM_RBUTTONDOWN);
  EXPECT_EQ(window_.hWnd, nullptr);
}

}  // namespace
}  // namespace voltarix::test
