/*
 * Loads bitmaps, a cursor and dialogs from the program's resources and checks the sizes, colours
 * and positions that the layouts rely on. The dialogs are really opened, so their texts can be
 * measured in the font and the controls they are shown with. A screenshot of each is saved before
 * its controls are examined, so a picture is there even when a text turns out too wide.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "kit/bitmap_control.h"
#include "kit/bitmaps.h"
#include "kit/dialog.h"
#include "kit/drawing.h"
#include "kit/message_loop.h"
#include "tests/support/pixels.h"
#include "tests/support/script.h"

namespace voltarix::test {
namespace {

TEST(Resources, BitmapsHaveTheSizesThatTheLayoutsCountOn) {
  const struct {
    std::vector<std::string> names;
    SIZE size;
  } groups[] = {
      {{"TOP", "PREVIOUS", "NEXT", "BOTTOM", "ZOOM", "PRINTER", "EXIT"}, {28, 25}},
      {{"OK", "CANCEL"}, {16, 16}},
      {{"DBCOMBO", "DBCOMBO2"}, {17, 19}},
      {{"CALENDAR"}, {14, 17}},
      {{"PRINT"}, {32, 32}},
      {{"VUKO"}, {100, 100}},
  };
  for (const auto& [names, size] : groups) {
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      const auto [bitmap, palette] = PALBMPLOAD(name);
      EXPECT_EQ(NBMPWIDTH(bitmap.get()), size.cx);
      EXPECT_EQ(NBMPHEIGHT(bitmap.get()), size.cy);
      // The logo alone has a colour table and no transparent colour.
      EXPECT_EQ(palette != nullptr, name == "VUKO");
      // Both sides are conditions, so a magenta corner is demanded of every bitmap but the logo
      // and forbidden there.
      EXPECT_EQ(corner_color(bitmap.get()) == RGB(255, 0, 255), name != "VUKO");
    }
  }
  EXPECT_FALSE(PALBMPLOAD("NOSUCH").hBitmap);
}

TEST(Resources, TheZoomCursorPointsWithTheCentreOfItsLens) {
  ICONINFO cursor{};
  ASSERT_TRUE(GetIconInfo(LoadCursorA(GetModuleHandleA(nullptr), "ZOOM"), &cursor));
  // GetIconInfo makes copies of both bitmaps, which the caller must delete; the two owners do
  // that.
  const OwnedBitmap colors(cursor.hbmColor);
  const OwnedBitmap mask(cursor.hbmMask);
  EXPECT_EQ(NBMPWIDTH(colors.get()), 32);
  EXPECT_EQ(cursor.xHotspot, 10U);
  EXPECT_EQ(cursor.yHotspot, 10U);
}

TEST(Resources, EveryDialogOpensWithRoomForItsTexts) {
  const std::pair<std::string, std::string> dialogs_and_bitmaps[] = {
      {"PRINTDLG", "PRINT"}, {"INFOS", "VUKO"}, {"MSGGET", ""},   {"UTENTE", ""},
      {"UTENTE2", ""},       {"PRINT", ""},     {"CALENDAR", ""},
  };
  for (const auto& [name, bitmap] : dialogs_and_bitmaps) {
    TDialog dialog({.cResName = name});
    if (!bitmap.empty())
      TBitmap::ReDefine(dialog, {.nId = 101, .cResName = bitmap, .lTransparent = bitmap == "PRINT"});
    // Not modal, so that the test can go on and look into the open window.
    dialog.Activate({.lModal = false});
    SYSREFRESH();
    save_screenshot(dialog.hWnd, "resource_" + name);
    HWND item = GetWindow(dialog.hWnd, GW_CHILD);
    // Without a first child the loop below would check nothing and the test would pass.
    ASSERT_NE(item, nullptr) << name;
    for (; item != nullptr; item = GetWindow(item, GW_HWNDNEXT)) {
      std::string text = window_text(item);
      // The ampersand marks a shortcut key and is not drawn, so measuring it would make the text
      // seem too wide.
      std::erase(text, '&');
      RECT room{};
      GetClientRect(item, &room);
      // A client area starts at 0, so its right edge is also its width.
      EXPECT_LE(GETTEXTWIDTH(nullptr, text, dialog.GetFont()), room.right) << name << ": " << text;
    }
  }
}

TEST(Resources, TheCalendarHasItsHeadingsAndSixWeeksRowByRow) {
  const Owned<HWND, DestroyWindow> dialog(
      CreateDialogA(GetModuleHandleA(nullptr), "CALENDAR", nullptr, nullptr));
  ASSERT_TRUE(dialog);
  const auto place = [&dialog](int id) {
    RECT area{};
    EXPECT_TRUE(GetWindowRect(GetDlgItem(dialog.get(), id), &area)) << id;
    return area;
  };
  for (int cell = 0; cell < 42; ++cell) {
    // The first seven cells lie under the headings 201 to 207, each later one under the cell of a
    // week before: cell 7, with id 308, under id 301.
    const RECT above = place(cell < 7 ? 201 + cell : 301 + cell - 7);
    EXPECT_EQ(place(301 + cell).left, above.left) << cell;
    EXPECT_GE(place(301 + cell).top, above.bottom) << cell;
  }
}

}  // namespace
}  // namespace voltarix::test
