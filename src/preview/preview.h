#pragma once

#include <windows.h>

#include <optional>

#include "kit/window.h"
#include "preview/layout.h"

namespace voltarix {

class TMetaFile;
class TPrinter;
class TScrollBar;

/// The window that shows the recorded pages of a job one at a time, either fitted or zoomed. A program opens
/// it with `TPrinter::Preview`.
class TPreview {
 public:
  /// Shows the pages of a job that has some, and hides the active window and its owners meanwhile. Returns
  /// when the user has closed the preview, and has then ended the job. `lNoPrint` leaves printing out.
  static void New(TPrinter& oDevice, bool lNoPrint);

  TPreview(const TPreview&) = delete;
  TPreview& operator=(const TPreview&) = delete;

 private:
  TPreview(TPrinter& device, bool lNoPrint);
  ~TPreview();

  /// Lays the page and the scroll bars out for the current view.
  void Resize();
  /// One step of navigation for a virtual key, or kStayKey. At a limit it only beeps.
  void CheckKey(int nKey);
  /// One step of the vertical scroll bar.
  void ChkScroll(int nKey);
  void ChkWheel(int nKeys, int nDelta);
  /// Switches the view. It zooms in on the clicked pixel of the page control, else on the top-left corner.
  void Zoom(std::optional<Point> clicked = {});
  /// Asks for printer, pages and copies, and prints.
  void Print();

  /// Hides a window and its owners.
  static void HideAll(HWND hWnd);
  /// Shows them again, except a main window without a status bar.
  static void ShowAll(HWND hWnd);

  void AddButtonBar(bool lNoPrint);
  void AddScrollBars();
  void AddPageControl();
  void Run();
  void ShowPreviousWindows();
  void PaintPageLabel(HDC dc) const;
  void UpdateScrollBars();
  int PageCount() const;
  Extent PageSize() const;
  Point Origin() const;
  void SetOrigin(Point origin);

  TPrinter& oDevice;
  TMetaFile* oMeta = nullptr;  // The controls live in `window_`.
  int nPage = 1;
  bool lZoom = false;
  TScrollBar* oVScroll = nullptr;  ///< Over the pages when fitted, over one page when zoomed.
  TScrollBar* oHScroll = nullptr;
  TCursor oCursor{"ZOOM"};
  std::optional<int> nMaxWidth;  ///< The usable width of the first layout, which fixes the scale of the zoom.

  HWND previous_window_ = GetActiveWindow();
  bool hides_windows_ = false;
  TFont label_font_{GETSYSFONT()};
  TWindow window_;
};

}  // namespace voltarix
