// The life of the preview window, and its controls.

#include "preview/preview.h"

#include <functional>
#include <string>
#include <utility>

#include "controls/bitmap_button.h"
#include "controls/status_bar.h"
#include "kit/bar.h"
#include "kit/kept_exception.h"
#include "kit/message_loop.h"
#include "kit/scroll_bar.h"
#include "preview/navigation.h"
#include "preview/page_control.h"
#include "preview/reprint.h"
#include "print/printer.h"

namespace voltarix {
namespace {

constexpr COLORREF kDeskColor = RGB(86, 86, 86);
constexpr int kButtonSize = 33;
constexpr POINT kLabelPosition{.x = 265, .y = 10};
constexpr int kLowestPageArea = 100;
constexpr bool kNewGroup = true;

// The main window's title comes before the document's name; without a main window the name stands
// alone.
std::string window_title(const std::string& document) {
  const TWindow* main_window = WNDMAIN();
  return main_window != nullptr ? main_window->GetText() + " - " + document : document;
}

void add_button(TBar& bar, const char* bitmap, const char* tooltip, const std::function<void()>& action,
                bool new_group = false) {
  // The button keeps its own copy of the action, as the caller's function object is gone once this
  // returns.
  TBtnBmp::NewBar(bar, {.cResName = bitmap,
                        .bAction = [action](TBtnBmp& /*button*/) { action(); },
                        .cToolTip = tooltip,
                        .lGroup = new_group});
}

}  // namespace

// The preview is a temporary that lives until Run returns, so this call blocks while the window is
// open. The destructor runs even when Run throws.
void TPreview::New(TPrinter& oDevice, bool lNoPrint) { TPreview(oDevice, lNoPrint).Run(); }

// The order counts: the smallest height is computed last, because it reads the heights of the
// button bar and the status bar. The scroll bars come before the page control, which is possible
// because their handlers look up oMeta only when they run.
TPreview::TPreview(TPrinter& device, bool lNoPrint)
    : oDevice(device), window_({.cTitle = window_title(device.cDocument)}) {
  window_.cVarName = "oWnd";
  window_.SetColor({}, kDeskColor);
  TMsgBar& status = TMsgBar::New(window_, {.lClock = true, .lDate = true, .lKbd = true, .l2007 = true});
  status.cMsgDef = "Anteprima di stampa";
  window_.oMsgBar = &status;
  AddButtonBar(lNoPrint);
  AddScrollBars();
  AddPageControl();
  window_.nMinTrackHeight =
      GetSystemMetrics(SM_CYCAPTION) + window_.oBar->nHeight() + status.nHeight() + kLowestPageArea;
}

// The windows are still hidden when an exception has ended the wait.
TPreview::~TPreview() { ShowPreviousWindows(); }

// The page buttons send the same key codes to CheckKey as the keyboard does, so both follow one
// set of rules. The handlers capture this, so the preview must outlive its bar.
void TPreview::AddButtonBar(bool lNoPrint) {
  TBar& bar = TBar::New(window_, {.nBtnWidth = kButtonSize, .nBtnHeight = kButtonSize, .l2007 = true});
  bar.bPainted = [this](HDC dc) { PaintPageLabel(dc); };
  add_button(bar, "TOP", "Prima pagina", [this] { CheckKey(VK_HOME); });
  add_button(bar, "PREVIOUS", "Pagina precedente", [this] { CheckKey(VK_PRIOR); });
  add_button(bar, "NEXT", "Pagina successiva", [this] { CheckKey(VK_NEXT); });
  add_button(bar, "BOTTOM", "Ultima pagina", [this] { CheckKey(VK_END); });
  const auto zoom = [this] { Zoom(); };
  const auto print = [this] { Print(); };
  // Just ends the window; Run notices that its handle is gone and does the rest of the closing.
  const auto close = [this] { window_.End(); };
  add_button(bar, "ZOOM", "Zoom", zoom, kNewGroup);
  if (!lNoPrint) add_button(bar, "PRINTER", "Stampa documento", print, kNewGroup);
  add_button(bar, "EXIT", "Esci dall'anteprima di stampa", close, kNewGroup);
}

void TPreview::AddScrollBars() {
  oVScroll = &TScrollBar::New(window_, {.nMin = 1, .nMax = PageCount()});
  oVScroll->bGoUp = [this] { ChkScroll(VK_UP); };
  oVScroll->bGoDown = [this] { ChkScroll(VK_DOWN); };
  oVScroll->bPageUp = [this] { ChkScroll(VK_PRIOR); };
  oVScroll->bPageDown = [this] { ChkScroll(VK_NEXT); };
  // The position is a height on the page when zoomed and a page number otherwise. It is stored as
  // it comes, and kStayKey then stands for a move that only brings it back within the limits.
  oVScroll->bTrack = [this](int position) {
    if (lZoom) {
      oMeta->nYOrig = position;
    } else {
      nPage = position;
    }
    CheckKey(kStayKey);
  };

  oHScroll = &TScrollBar::New(window_, {.lVertical = false});
  // Arrows and shaft take the same step. They go straight to CheckKey, since scroll_step knows no
  // sideways keys.
  oHScroll->bGoUp = oHScroll->bPageUp = [this] { CheckKey(VK_LEFT); };
  oHScroll->bGoDown = oHScroll->bPageDown = [this] { CheckKey(VK_RIGHT); };
  oHScroll->bTrack = [this](int position) {
    // The fitted view shows the full width, so a position from this bar means nothing there.
    if (lZoom) oMeta->nXOrig = position;
    CheckKey(kStayKey);
  };
}

void TPreview::AddPageControl() {
  // The document needs at least one page, or at(0) throws. The control starts without a size and
  // depends on a later layout to give it one.
  oMeta = &TMetaFile::New(
      window_, {.nCtlWidth = 0, .nCtlHeight = 0, .cMetaFile = oDevice.aMeta.at(0), .page = PageSize()});
  oMeta->bKeyDown = [this](int key, LPARAM /*flags*/) { CheckKey(key); };
  oMeta->bMouseWheel = [this](int keys, int delta, int /*x*/, int /*y*/) { ChkWheel(keys, delta); };
  // The row is the vertical coordinate and comes first, so the two change places on the way into
  // the Point.
  oMeta->bLClicked = [this](int row, int column, int /*keys*/) {
    Zoom(Point{.x = static_cast<double>(column), .y = static_cast<double>(row)});
  };
  oMeta->oCursor = oCursor;
}

void TPreview::Run() {
  // The flag is set before the hiding starts, so that windows are shown again even if that is cut
  // short.
  const auto hide_previous = [this] {
    hides_windows_ = true;
    HideAll(previous_window_);
  };
  // Before the preview goes, or Windows would activate another program's window.
  const auto show_previous = [this] {
    ShowPreviousWindows();
    return true;
  };
  // The previous windows are hidden when the preview starts up and come back while it is still
  // being closed. Both handlers refer to locals of this method, which stay valid because it waits
  // below until the window is gone.
  window_.Activate({.lMaximized = true, .bInit = hide_previous, .bValid = show_previous, .bResized = [this] {
                      Resize();
                    }});
  // Handles messages until the window is destroyed; the lines below must not run while the preview
  // is in use.
  STOPUNTIL([this] { return window_.hWnd == nullptr; });

  window_.End();  // Still open when the program is quitting.
  oMeta->End();
  oDevice.End();
  if (previous_window_ != nullptr) SendMessageA(previous_window_, WM_SETFOCUS, 0, 0);
  // Comes last, so that the window, the page and the device have been ended and the focus given
  // back before an exception leaves this method.
  rethrow_kept_exception();
}

// Called both on closing and by the destructor. The flag is cleared by the first call, so a second
// one does nothing, and neither does a call before anything was hidden.
void TPreview::ShowPreviousWindows() {
  if (std::exchange(hides_windows_, false)) ShowAll(previous_window_);
}

void TPreview::HideAll(HWND hWnd) {
  // Follows the chain of owners, so a dialog disappears together with the window that owns it and
  // that one's owner. A null handle ends the loop at once.
  for (; hWnd != nullptr; hWnd = GetWindow(hWnd, GW_OWNER)) ShowWindow(hWnd, SW_HIDE);
}

void TPreview::ShowAll(HWND hWnd) {
  for (; hWnd != nullptr; hWnd = GetWindow(hWnd, GW_OWNER)) {
    const TWindow* main_window = WNDMAIN();
    // A main window without a message bar is passed over, but the walk goes on to its owner.
    const bool is_bare_main =
        main_window != nullptr && main_window->hWnd == hWnd && main_window->oMsgBar == nullptr;
    if (!is_bare_main) ShowWindow(hWnd, SW_SHOW);
  }
}

void TPreview::PaintPageLabel(HDC dc) const {
  // The count is read again at each paint, and nPage counts from 1, unlike the index into aMeta.
  const std::string label = "Pagina: " + std::to_string(nPage) + " di " + std::to_string(PageCount());
  const SelectedObject font(dc, label_font_.hFont);
  // Lets the bar's own background show between the letters instead of a filled box.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, window_.oBar->nClrText);
  TextOutA(dc, kLabelPosition.x, kLabelPosition.y, label.data(), static_cast<int>(label.size()));
}

void TPreview::Print() {
  // Without an order from the dialog nothing is printed, and the preview stays as it is.
  if (const auto order = ask_reprint(oDevice.cModel, nPage, PageCount())) reprint(oDevice, *order);
}

// One metafile name is held for each page, so the length of the list is the number of the last
// page.
int TPreview::PageCount() const { return static_cast<int>(oDevice.aMeta.size()); }

// The printer's resolution gives the page size in printer pixels, the unit that the viewport's
// origin and extent use.
Extent TPreview::PageSize() const {
  return {.width = static_cast<double>(oDevice.nHorzRes()),
          .height = static_cast<double>(oDevice.nVertRes())};
}

}  // namespace voltarix
