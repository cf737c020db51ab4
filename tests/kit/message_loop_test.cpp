/*
 * Checks how exceptions, quit messages and the destruction of objects travel through nested
 * message loops. A C++ exception cannot safely cross the Win32 code that calls a window procedure,
 * so what a block throws has to surface again from the kit call that was serving messages. The
 * tests therefore throw inside blocks, expect the exception around Activate, SendMsg or
 * SYSREFRESH, and call SYSREFRESH once more to show that nothing is still pending.
 */
#include "kit/message_loop.h"

#include <gmock/gmock.h>

#include "kit/button.h"
#include "kit/dialog.h"
#include "kit/timer.h"
#include "runtime/error.h"
#include "tests/kit/sample_controls.h"
#include "tests/support/handle_counts.h"
#include "tests/support/input.h"
#include "tests/support/message_boxes.h"

namespace voltarix::test {
namespace {

TEST(MessageLoop, ABreakLeavesNestedModalDialogsAndClosesThemOnItsWay) {
  TWindow owner({.cTitle = "Prova"});
  owner.Show();
  TDialog inner;
  TButton::New(inner, {.bAction = [] { throw Break{}; }});
  TDialog outer;
  TButton::New(outer, {.bAction = [&] { inner.Activate(); }});

  Script script;
  // Space presses the outer button, whose action opens inner and stays inside it. Enter then
  // throws from the second loop.
  script.then([] { press_key(VK_SPACE); })
      .when([&] { return inner.hWnd != nullptr; }, [] { press_key(VK_RETURN); });
  // bValid refuses every closing, yet it cannot hold the dialog against an exception.
  EXPECT_THROW(outer.Activate({.bValid = [] { return false; }}), Break);

  EXPECT_EQ(inner.hWnd, nullptr);
  EXPECT_EQ(outer.hWnd, nullptr);
  EXPECT_TRUE(owner.IsEnabled());
  EXPECT_FALSE(message_loop_runs());
  EXPECT_NO_THROW(SYSREFRESH());
}

TEST(MessageLoop, ARecoveryPointInsideAHandlerKeepsItsDialogOpen) {
  TDialog dialog;
  bool recovered = false;
  TButton::New(dialog, {.bAction = [&] {
                 try {
                   // The Break leaves the temporary dialog and is caught in the handler, so the
                   // outer loop never sees it and runs on until End.
                   TDialog().Activate({.bInit = [] { throw Break{}; }});
                 } catch (const Break&) {
                   recovered = true;
                 }
               }});
  Script script;
  script.then([] { press_key(VK_RETURN); }).when([&] { return recovered; }, [&] { dialog.End(kDialogOk); });
  dialog.Activate();
  EXPECT_EQ(dialog.nResult, kDialogOk);
}

TEST(MessageLoop, AnExceptionComesOutOfTheKitMethodThatRanTheHandler) {
  TWindow window({.cTitle = "Prova"});
  PaintedControl& control = PaintedControl::New(window, 0);
  window.Show();
  SYSREFRESH();

  control.bGotFocus = [] { throw Quit{}; };
  EXPECT_THROW(control.SetFocus(), Quit);

  window.bValid = []() -> bool { throw Break{}; };
  EXPECT_THROW(window.SendMsg(WM_CLOSE), Break);
  // A bValid that throws has not agreed, so the window stays.
  EXPECT_NE(window.hWnd, nullptr);

  control.on_paint = [] { throw Break{}; };
  // Windows repeats WM_PAINT until the area is validated, so a painting that throws must still be
  // finished properly and hDC cleared.
  control.Refresh();
  EXPECT_THROW(SYSREFRESH(), Break);
  EXPECT_EQ(control.hDC, nullptr);
  EXPECT_NO_THROW(SYSREFRESH()) << "The failed paint must not come round again.";
}

TEST(MessageLoop, AQuitOutweighsABreakWhicheverCameFirst) {
  TWindow window({.cTitle = "Prova"});
  window.bKeyDown = [](int key, LPARAM) { key == 'Q' ? throw Quit{} : throw Break{}; };
  for (const std::string keys : {"BQ", "QB"}) {
    // Sent past the kit's own SendMsg, so both exceptions wait until SYSREFRESH. It throws the
    // Quit, and the second call shows that the Break was dropped.
    for (const char key : keys) SendMessageA(window.hWnd, WM_KEYDOWN, key, 0);
    EXPECT_THROW(SYSREFRESH(), Quit);
    EXPECT_NO_THROW(SYSREFRESH());
  }
}

TEST(MessageLoop, ATimerThatFailsUnderAMessageBoxFailsOnceAndAfterIt) {
  TWindow window({.cTitle = "Prova"});
  int ticks = 0;
  TTimer timer(
      10,
      [&] {
        ++ticks;
        throw Break{};
      },
      window);
  int turns = 0;
  Script script;
  // The message box runs a loop of its own, not the kit's, so the Break has to wait until the box
  // is gone.
  script.when([] { return find_message_box() != nullptr; }, [&] { timer.Activate(); })
      .when([&] { return ticks > 0 && ++turns > 5; },
            [] { PostMessageA(find_message_box(), WM_CLOSE, 0, 0); });
  MessageBoxA(nullptr, "Testo", "Titolo", MB_OK);
  EXPECT_THROW(SYSREFRESH(), Break);
  EXPECT_EQ(ticks, 1);
}

TEST(MessageLoop, AQuitMessageEndsEveryLoopAndStaysInTheQueue) {
  TDialog dialog;
  bool inner_wait_finished = true;
  Script script;
  // Nests a wait whose condition never comes true, so that one quit message has two loops to end.
  script.then_nested([&] { inner_wait_finished = STOPUNTIL([] { return false; }); }).then([] {
    PostQuitMessage(0);
  });
  dialog.Activate({.bValid = [] { return false; }});

  EXPECT_FALSE(inner_wait_finished);
  EXPECT_EQ(dialog.hWnd, nullptr);
  EXPECT_EQ(dialog.nResult, kDialogCancel);
  EXPECT_FALSE(SYSREFRESH());
  // Each loop must leave the message for the one around it. Left in the queue here, it would end
  // the loops of later tests.
  EXPECT_TRUE(take_quit_message());
}

TEST(MessageLoop, ADialogMayBeDestroyedByItsOwnHandlers) {
  std::unique_ptr<TDialog> dialog;
  // Takes any arguments and returns true, so it fits every kind of block. Running it destroys the
  // dialog, and with it the block being run, while Activate is still on the stack.
  const auto destroy = [&](auto&&...) {
    dialog.reset();
    return true;
  };
  const struct {
    // A function, because each case gets a new dialog and its blocks can be set only then.
    std::function<void()> arm;
    std::string keys;
  } cases[] = {
      {[&] { TButton::New(*dialog, {.lDefault = true, .bAction = destroy}); }, "\r"},
      {[&] { dialog->aControls[0]->bKeyDown = destroy; }, "a"},
      {[&] { dialog->aControls[0]->bLostFocus = destroy; }, "\t"},
      {[&] { dialog->aControls[0]->bValid = destroy; }, "\t"},
      {[&] { dialog->bValid = destroy; }, "\x1B"},
      {[&] { dialog->bPainted = destroy; }, ""},
      {[&] { dialog->bInit = destroy; }, ""},
  };
  const int windows = handle_counts().windows;
  for (const auto& c : cases) {
    dialog = std::make_unique<TDialog>();
    StockControl::New(*dialog, 1);
    StockControl::New(*dialog, 2);
    c.arm();
    Script script;
    // The cases without keys fire from the opening itself.
    if (!c.keys.empty()) script.then([&] { type_text(c.keys); });
    dialog->Activate();
    EXPECT_EQ(dialog.get(), nullptr);
    SYSREFRESH();
  }
  EXPECT_EQ(handle_counts().windows, windows);
}

TEST(MessageLoop, ADestructorRunsNoBlock) {
  bool ran = false;
  {
    TDialog dialog;
    // The control has the focus when the dialog is destroyed. Blocks may refer to locals that are
    // already gone by then, so neither this one nor bValid may run.
    StockControl::New(dialog, 0).bLostFocus = [&] { ran = true; };
    dialog.Activate({.bValid = [&] { return ran = true; }, .lModal = false});
  }
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace voltarix::test
