/*
 * Drives POPMSG through its forms: message boxes that return an answer, and the single wait box
 * that stays open between calls. MessageBoxAnswerer stands in for the user and records what was
 * shown, while wait boxes are real windows found by title and measured on screen. The open wait
 * box is state shared by successive POPMSG calls, so a test closes it before it expects a new text
 * or form, and the fixture closes what is left.
 */
#include "library/core/messages.h"

#include <cstdlib>

#include <gmock/gmock.h>
#include <windows.h>
// Needs <windows.h> before it.
#include <commctrl.h>

#include "kit/button.h"
#include "kit/dialog.h"
#include "kit/message_loop.h"
#include "tests/support/handle_counts.h"
#include "tests/support/input.h"
#include "tests/support/message_boxes.h"
#include "tests/support/pixels.h"
#include "win32/handles.h"

namespace voltarix::test {
namespace {

using ::testing::ElementsAre;

class Messages : public ::testing::Test {
 protected:
  // A box left open would swallow the next test's POPMSG text, because an open box keeps its text
  // unless lSetMsg is given.
  ~Messages() override { close_wait_box(); }

  // Looks the window up on each call and throws when there is none, so callers can use the
  // reference without a null check.
  static TWindow& wait_box(const std::string& title = "Attendere") {
    TWindow* box = OWNDFROMHWND(find_window(title));
    if (box == nullptr) throw std::runtime_error("No wait box is open.");
    return *box;
  }

  /// Measured as the text control draws it: in its own font, wrapped to its width.
  static void expect_whole_text(const TWindow& box, int lines) {
    // Control 1 is the text; a progress bar, where the form has one, is control 2.
    const TControl& say = *box.aControls.at(1);
    const RECT bounds = say.GetCoors();
    const RECT client = say.GetCliRect();
    const std::string shown = say.GetText();

    const WindowDC dc(say.hWnd);
    // A fresh device context has the system font selected, so without the control's own font the
    // measured size would be that of another text.
    const SelectedObject font(dc.get(), reinterpret_cast<HFONT>(say.SendMsg(WM_GETFONT)));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc.get(), &metrics);
    // DT_CALCRECT draws nothing and rewrites this rectangle. It starts as the client area because
    // its width decides where lines wrap; a single word wider than that widens the rectangle,
    // which the width check below then catches. DT_NOPREFIX keeps "&" counted as a character.
    RECT drawn = client;
    DrawTextA(dc.get(), shown.c_str(), static_cast<int>(shown.size()), &drawn,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    EXPECT_EQ(drawn.bottom - drawn.top, lines * metrics.tmHeight);
    EXPECT_LE(drawn.right - drawn.left, client.right - client.left);
    EXPECT_LE(drawn.bottom - drawn.top, client.bottom - client.top);
    // Nor does the box cut the text control off.
    EXPECT_LE(bounds.right, box.GetCliRect().right);
    EXPECT_LE(bounds.bottom, box.GetCliRect().bottom);
  }
};

TEST_F(Messages, EachKindShowsItsButtonsAndGivesItsAnswer) {
  // One row for each kind and button pressed. Kind 1 does not agree even after IDOK, and kind 3
  // treats IDNO and IDCANCEL alike as not agreed while still reporting which one it was.
  const struct {
    int kind;
    UINT style;
    int pressed;
    bool agreed;
  } cases[] = {{1, 64, IDOK, false},    {2, 33, IDOK, true},   {2, 33, IDCANCEL, false},
               {3, 35, IDYES, true},    {3, 35, IDNO, false},  {3, 35, IDCANCEL, false},
               {4, 36, IDYES, true},    {5, 292, IDNO, false}, {6, 17, IDOK, true},
               {6, 17, IDCANCEL, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Created anew for each row, so that count() and shown()[0] concern this row's box alone.
    const MessageBoxAnswerer boxes{c.pressed};
    const MessageAnswer answer = POPMSG("Procedo?", c.kind);
    ASSERT_EQ(boxes.count(), 1U);
    EXPECT_EQ(boxes.shown()[0].style, c.style);
    EXPECT_EQ(boxes.shown()[0].title, "Attenzione");
    // The information kind reports button 0 whatever was pressed.
    EXPECT_EQ(answer.button, c.kind == kMessageInfo ? 0 : c.pressed);
    EXPECT_EQ(static_cast<bool>(answer), c.agreed);
  }
}

TEST_F(Messages, BreaksLinesConvertsOemLettersAndBelongsToTheActiveWindow) {
  TWindow window({.cTitle = "Fatture"});
  window.Show();
  const MessageBoxAnswerer boxes;
  // The semicolon becomes CR LF, and the OEM bytes 85 and 82 hex become "à" and "é".
  POPMSG("Citt\x85;perch\x82", kMessageInfo, "Avviso");
  ASSERT_THAT(boxes.texts(), ElementsAre("Città\r\nperché"));
  EXPECT_EQ(boxes.shown()[0].title, "Avviso");
  EXPECT_EQ(boxes.shown()[0].owner, window.hWnd);
}

// A message box would be as wide as its longest word, and a long path is one.
TEST_F(Messages, BreaksAWordTooLongForALineAfterABackslashOrWhereTheLineIsFull) {
  const std::string a(30, 'a');
  const std::string b(30, 'b');
  const std::string c(30, 'c');
  const std::string x(200, 'x');
  const MessageBoxAnswerer boxes;
  // The first 70 characters end with the backslash after b, and c with its extension would pass
  // 80, so the line breaks there. The 200 letters have no backslash and are cut as 80, 80 and 40.
  // In the third text the word of exactly 80 stays whole, and the ordinary words after it stay on
  // its line although that makes 94 characters: only a too long word is cut.
  POPMSG("File C:\\" + a + "\\" + b + "\\" + c + ".DBF", kMessageInfo);
  POPMSG(x, kMessageInfo);
  POPMSG("Il percorso;" + x.substr(0, 80) + " resta intero.", kMessageInfo);
  EXPECT_THAT(boxes.texts(),
              ElementsAre("File C:\\" + a + "\\" + b + "\\\r\n" + c + ".DBF",
                          x.substr(0, 80) + "\r\n" + x.substr(0, 80) + "\r\n" + x.substr(0, 40),
                          "Il percorso\r\n" + x.substr(0, 80) + " resta intero."));
}

TEST_F(Messages, AnyKindClosesTheWaitBoxAndAnUnknownOneShowsNothing) {
  MessageBoxAnswerer boxes;
  // Runs while the message box is up, and so shows that the wait box goes before the message
  // appears, not merely by the time POPMSG returns.
  boxes.while_shown = [](const ShownMessage&) { EXPECT_EQ(find_window("Attendere"), nullptr); };
  // Kinds 0 and 9 close the wait box without showing anything, which leaves kind 1 as the single
  // box counted at the end.
  for (const int kind : {0, 1, 9}) {
    POPMSG("Lavoro...");
    POPMSG("Fatto", kind);
    EXPECT_EQ(find_window("Attendere"), nullptr);
    EXPECT_EQ(CURMSG(), std::nullopt);
  }
  EXPECT_EQ(boxes.count(), 1U);
}

TEST_F(Messages, TheOpenWaitBoxChangesOnlyWhenAskedAndRemembersItsFirstText) {
  POPMSG("Archivio clienti & fornitori in uso.;Attendere prego...");
  const std::string first = "Archivio clienti & fornitori in uso.\r\nAttendere prego...";
  const TControl& text = *wait_box().aControls.at(1);
  EXPECT_EQ(text.GetText(), first);
  save_screenshot(wait_box().hWnd, "wait_box");

  // Without lSetMsg a second call neither opens another box nor touches the text or title of the
  // open one.
  POPMSG("Altro", {.cTitle = "Secondo"});
  EXPECT_EQ(find_window("Secondo"), nullptr);
  EXPECT_EQ(text.GetText(), first);

  POPMSG("Quasi;finito", {.lSetMsg = true, .nPos = 3});
  EXPECT_EQ(text.GetText(), "Quasi\r\nfinito");
  // CURMSG still gives the text the box was opened with, not the one it now displays.
  EXPECT_EQ(CURMSG(), first);

  // The call without arguments closes the box, so the blank text opens a new one. CURMSG then
  // gives an empty string, which differs from the nullopt given when no box is open.
  POPMSG();
  POPMSG("  ");
  EXPECT_EQ(CURMSG(), "");
}

TEST_F(Messages, TheWaitBoxShowsEveryLineOfItsTextWhole) {
  const struct {
    std::string text;
    WaitBoxOptions form;
    int lines;
  } cases[] = {
      {"Il sistema è momentaneamente occupato...", {}, 1},
      {"Aggiornamento degli archivi in corso, attendere prego", {}, 1},
      {"Archivio MOVIMENTI in uso da un altro utente.;Attendere prego...", {}, 2},
      {"Ricostruzione degli indici di tutti gli archivi in corso", {.nMin = 0, .nMax = 10}, 1},
      // Longer than a line of 79 characters, and so wrapped.
      {"L'archivio C:\\ARCHIVI\\CONTABILITA\\2026\\MOVIMENTI.DBF è in uso da un altro utente della rete: "
       "attendere prego",
       {},
       2},
  };
  for (const auto& [text, form, lines] : cases) {
    SCOPED_TRACE(text);
    POPMSG(text, form);
    TWindow& box = wait_box();
    expect_whole_text(box, lines);
    // The loop binds to the array's own elements, so comparing addresses tells which row is
    // running without an index.
    if (&text == &cases[0].text) save_screenshot(box.hWnd, "wait_box_busy");
    if (&text == &std::end(cases)[-1].text) save_screenshot(box.hWnd, "wait_box_wrapped");
    // Needed before the next row, whose text and form would otherwise be ignored by the open box.
    POPMSG();
  }
}

// A wait whose text changes: the box grows for a text that needs more room, stays on the middle of the
// screen, and keeps its progress bar below the text.
TEST_F(Messages, TheOpenWaitBoxGrowsForALongerNewText) {
  for (const WaitBoxOptions& form : {WaitBoxOptions{}, WaitBoxOptions{.nMin = 0, .nMax = 4000}}) {
    SCOPED_TRACE(form.nMin.has_value());
    POPMSG("Attendere...", form);
    TWindow& box = wait_box();
    RECT before = box.GetCoors();
    // The long text comes first, so that the short one meets a box that has already grown and must
    // not shrink it.
    const struct {
      std::string text;
      int lines;
    } changes[] = {
        {"Aggiornamento degli archivi in corso;Archivio MOVIMENTI: record 1.250 di 4.000, attendere prego",
         2},
        {"Fatto", 1},
    };
    for (const auto& [text, lines] : changes) {
      SCOPED_TRACE(text);
      POPMSG(text, {.lSetMsg = true, .nPos = 1250});
      expect_whole_text(box, lines);
      const RECT now = box.GetCoors();
      // A shorter text leaves the box as it is.
      if (lines == 1) {
        EXPECT_TRUE(EqualRect(&now, &before));
      }
      // Halving whole numbers loses up to half a pixel on each side. On a screen 1024 wide, a box
      // from 361 to 662 has its middle at 1023 / 2 = 511 against 512, hence the tolerance of 1.
      EXPECT_LE(std::abs((now.left + now.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2), 1);
      EXPECT_LE(std::abs((now.top + now.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2), 1);
      // Tests whether the optional is set, not its value: here it holds 0 and the box does have a
      // bar.
      if (form.nMin) {
        const RECT bar = box.aControls.at(2)->GetCoors();
        EXPECT_GE(bar.top, box.aControls.at(1)->GetCoors().bottom);
        EXPECT_LE(bar.right, box.GetCliRect().right);
        EXPECT_LE(bar.bottom, box.GetCliRect().bottom);
      }
      if (lines == 2) save_screenshot(box.hWnd, form.nMin ? "wait_box_grown_progress" : "wait_box_grown");
      before = now;
    }
    EXPECT_EQ(CURMSG(), "Attendere...");
    POPMSG();
  }
}

TEST_F(Messages, TheWaitBoxDisablesTheActiveWindowAndGivesItsFocusBack) {
  TDialog dialog;
  TButton::New(dialog, {});
  TButton& second = TButton::New(dialog, {.nTop = 40});
  dialog.Activate({.lModal = false});
  // The second button, because focus given back merely to the dialog's first control would
  // otherwise pass unnoticed.
  second.SetFocus();

  POPMSG("Lavoro...");
  EXPECT_FALSE(dialog.IsEnabled());
  // What POPMSG() closes with, looked at before messages are served: the display may still deliver a late
  // focus event for the box's own window, which then hands the foreground to the desktop.
  close_wait_box();
  EXPECT_TRUE(dialog.IsEnabled());
  EXPECT_EQ(GetFocus(), second.hWnd);
}

TEST_F(Messages, EscAndAltF4CloseNoOrdinaryWaitBox) {
  POPMSG("Lavoro...");
  int refusals = 0;
  // Wraps the box's own check and counts its refusals. When valid() is false the counter rises to
  // at least 1, so the comparison with 0 is false and the refusal stands.
  wait_box().bValid = [&, valid = wait_box().bValid] { return valid() || ++refusals == 0; };
  press_key(VK_ESCAPE);
  EXPECT_TRUE(pump_until([&] { return refusals == 1; }));
  press_key(VK_F4, {VK_MENU});
  EXPECT_TRUE(pump_until([&] { return refusals == 2; }));
  EXPECT_NE(find_window("Attendere"), nullptr);
}

TEST_F(Messages, TheProgressBarCountsBeyondSixteenBits) {
  POPMSG("Ricostruzione degli indici...", {.cTitle = "Indici", .nMin = 0, .nMax = 200'000});
  // An empty text with only nPos moves the bar of the open box. Both numbers exceed 65,535, so a
  // range or position cut to 16 bits would come back changed.
  POPMSG("", {.nPos = 120'000});
  const TControl& bar = *wait_box("Indici").aControls.at(2);
  // With FALSE, PBM_GETRANGE returns the upper limit.
  EXPECT_EQ(bar.SendMsg(PBM_GETRANGE, FALSE), 200'000);
  EXPECT_EQ(bar.SendMsg(PBM_GETPOS), 120'000);
  EXPECT_LE(bar.GetCoors().bottom, wait_box("Indici").GetCliRect().bottom);
  save_screenshot(wait_box("Indici").hWnd, "wait_box_progress");
}

TEST_F(Messages, ThePrintFormCountsPagesAndHasNoButton) {
  // Counting a page opens no form by itself, neither before one exists nor, as the end of the test
  // shows, after Esc has closed it.
  POPMSG({.lNextPage = true});
  EXPECT_EQ(find_window("Attendere"), nullptr);

  // The print form keeps the title "Attendere" whatever cTitle says, and CURMSG reports no text
  // for it although it is open.
  POPMSG(WaitBoxOptions{.cTitle = "Ignorato", .lPrint = true});
  EXPECT_EQ(CURMSG(), std::nullopt);
  // Control 201 exists but is hidden.
  EXPECT_FALSE(IsWindowVisible(wait_box().FindControl(201)->hWnd));
  for (const char* page : {"1", "2", "3"}) {
    POPMSG({.lNextPage = true});
    EXPECT_EQ(wait_box().FindControl(102)->GetText(), page);
  }
  save_screenshot(wait_box().hWnd, "wait_box_print");

  // Unlike an ordinary wait box, the print form gives way to Esc.
  press_key(VK_ESCAPE);
  EXPECT_TRUE(pump_until([] { return find_window("Attendere") == nullptr; }));
  POPMSG({.lNextPage = true});
  EXPECT_EQ(find_window("Attendere"), nullptr);
}

TEST_F(Messages, WaitBoxesLeaveNoHandles) {
  const auto open_every_form = [] {
    for (const WaitBoxOptions& form : {WaitBoxOptions{}, {.nMin = 1}, {.lPrint = true}}) {
      POPMSG("Lavoro...", form);
      POPMSG();
    }
  };
  // A first pass before counting, so that what is created once and kept does not look like a leak.
  // The ten rounds then open 30 boxes, and even one handle lost per form would show.
  open_every_form();
  const HandleCounts before = handle_counts();
  for (int round = 0; round < 10; ++round) open_every_form();
  EXPECT_EQ(handle_counts(), before);
}

}  // namespace
}  // namespace voltarix::test
