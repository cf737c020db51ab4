/*
 * Checks the list of installed printers and the set-up dialog that chooses among them. The dialog
 * is modal and holds the test inside PSETUP, so a Script prepared beforehand operates it from
 * within. The choice outlives a test, so a test that changes it must also put it back.
 */
#include "print/printer_list.h"

#include <dlgs.h>

#include "kit/printing.h"
#include "kit/window.h"
#include "runtime/error.h"
#include "tests/print/print_fixture.h"
#include "tests/support/script.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;

using PrinterList = PrintTest;

/// Picks a printer in the set-up dialog and leaves with `button`. Returns what PSETUP answers.
bool set_up(const char* printer, int button) {
  const auto list = [] { return GetDlgItem(GetActiveWindow(), cmb1); };
  Script script;
  // The list is looked up afresh at each use, as the dialog does not exist yet when the script is
  // written.
  script.when([&] { return IsWindowVisible(list()); },
              [&] {
                HWND dialog = GetActiveWindow();
                SendMessageA(list(), CB_SELECTSTRING, -1, reinterpret_cast<LPARAM>(printer));
                // CB_SELECTSTRING does not notify the dialog of the new selection, so the
                // notification is sent by hand.
                SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(list()));
                // Posted, not sent, so that this step returns before the dialog closes.
                PostMessageA(dialog, WM_COMMAND, button, 0);
              });
  return PSETUP();
}

TEST_F(PrinterList, ListsEachPrinterOnceAndInOrderHoweverLongItsName) {
  const std::string long_name = "1 " + std::string(60, 'x') + ' ' + std::string(60, 'y');
  WriteProfileStringA("Devices", long_name.c_str(), "wineps.drv,LPT1:");
  EXPECT_THAT(ADEVNAMES(), ElementsAre("", long_name, kPrinter300, kPrinter600));
  // A null value deletes the entry, which would otherwise stay in the profile for later tests.
  WriteProfileStringA("Devices", long_name.c_str(), nullptr);
}

TEST_F(PrinterList, AConfirmedSetUpChangesThePrinterOfLaterJobs) {
  EXPECT_FALSE(set_up(kPrinter300, IDCANCEL));
  EXPECT_EQ(PRNGETNAME(), kPrinter600);

  EXPECT_TRUE(set_up(kPrinter300, IDOK));
  TPrinter job("Prova", {.lPreview = true});
  EXPECT_EQ(job.cModel, kPrinter300);
  EXPECT_EQ(job.nLogPixelY(), 300);
  job.End();

  EXPECT_TRUE(set_up(kPrinter600, IDOK));
  EXPECT_EQ(GetDeviceCaps(GETPRINTDEFAULT().get(), LOGPIXELSY), 600);
}

TEST_F(PrinterList, AHandlerThatFailsUnderTheSetUpFailsTheSetUp) {
  TWindow window({.cTitle = "Prova"});
  // The key message is dispatched while PSETUP waits for the dialog, so the Break starts inside
  // that loop and must still come out of PSETUP.
  window.bKeyDown = [](int, LPARAM) { throw Break{}; };
  Script script;
  script
      .when([] { return IsWindowVisible(GetDlgItem(GetActiveWindow(), cmb1)); },
            [&] { window.PostMsg(WM_KEYDOWN, 'A'); })
      .then([] { PostMessageA(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  EXPECT_THROW(PSETUP(), Break);
}

}  // namespace
}  // namespace voltarix::test
