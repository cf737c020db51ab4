#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/brush.h"
#include "kit/font.h"
#include "library/core/held_file.h"
#include "print/spooler_document.h"
#include "win32/handles.h"

namespace voltarix {

class TDialog;
class TSay;

struct PrinterOptions {
  bool lPreview = false;                   ///< Records the pages for the preview instead of printing them.
  bool lNoPrint = false;                   ///< The preview then offers no printing.
  std::optional<std::string> cModel = {};  ///< The printer's name; by default the current printer.
};

struct PagePoint {
  double nRow = 0;
  double nCol = 0;
};

/// The bottom and right edges are outside it.
struct PageRect {
  double nTop = 0;
  double nLeft = 0;
  double nBottom = 0;
  double nRight = 0;
};

struct TextStyle {
  COLORREF nClrText = RGB(0, 0, 0);
  int nBkMode = TRANSPARENT;  ///< Or OPAQUE, in the device's background colour.
  int nBreakExtra = 0;        ///< Pixels shared out over the blanks, which widens them to justify a line.
};

enum class Pad { kLeft, kRight, kCenter };

struct TextOptions {
  /// The text is aligned in, and clipped to, a box this wide. Without it, it is aligned on the point.
  std::optional<double> nWidth = {};
  COLORREF nClrText = RGB(0, 0, 0);
  int nBkMode = TRANSPARENT;
  Pad nPad = Pad::kLeft;
  int nBreakExtra = 0;  ///< As for `TextStyle`.
};

struct ImageOptions {
  /// The size to stretch to. When either is 0 the image keeps its own.
  double nWidth = 0;
  double nHeight = 0;
  DWORD nRaster = SRCCOPY;  ///< Not used for an image with an alpha channel.
};

/// Where a text may leave ink, when its top is at `nRow` and its cells span from `nLeft` to `nRight`: there
/// is room for letters that overhang their cells.
PageRect text_bounds(double nRow, double nLeft, double nRight, const TFont& oFont);

/// One print job on one Windows printer, with a progress dialog from which the user can cancel it:
///
///     TPrinter oPrn("Listino");
///     oPrn.StartPage();
///     oPrn.Say(100, 100, "Prezzi", oFont);
///     oPrn.EndPage();
///     oPrn.End();  // or Preview(), for a job opened with lPreview
///
/// Positions are device pixels from the corner of the printable area, row first; fractions are dropped.
/// A job whose printer cannot be opened, or that the spooler refuses, tells the user once. Such a job, and a
/// cancelled one, draws nothing, so the caller can go on as if it were printing.
class TPrinter {
 public:
  explicit TPrinter(std::string document = {}, const PrinterOptions& options = {});
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  /// Closes the dialog, ends the document (also a cancelled one: its finished pages are printed), releases
  /// the printer, erases the page files and returns to record `nRec`. A second call does nothing.
  void End();
  /// Shows the recorded pages until the user closes the preview, and ends the job. Nothing for a direct job.
  void Preview();
  /// Closes the progress dialog and gives the user the window back.
  void CloseWnd();

  /// Serves pending messages, so this is where a cancel takes effect, and begins a page.
  void StartPage();
  void EndPage();

  /// Text whose top edge is at `nRow`.
  void Say(double nRow, double nCol, std::string_view cText, const TFont& oFont,
           const TextOptions& options = {});
  /// Text at the pen, with the alignment that the device already has.
  void Say(std::string_view cText, const TFont& oFont, const TextStyle& style = {});
  /// As `Say`, with the position in centimetres from the corner of the paper and the width in centimetres.
  void CmSay(double nRow, double nCol, std::string_view cText, const TFont& oFont, TextOptions options = {});

  /// An image file. One that is missing or unreadable draws nothing.
  void SayImage(double nRow, double nCol, const std::string& cFile, const ImageOptions& options = {});
  void SayBitmap(double nRow, double nCol, const std::string& cFile, const ImageOptions& options = {}) {
    SayImage(nRow, nCol, cFile, options);
  }

  /// The title, today's date and this job's page number on the first text line of `oPrn`, as a rule this job.
  void SayHeader(const std::string& cTitle, TPrinter& oPrn, const TFont& oFont, bool lNoTitle = false) const;
  /// This job's page number, centred on text line 64 of `oPrn`.
  void SayFooter(TPrinter& oPrn, const TFont& oFont) const;

  /// Moves the pen. Returns whether the device took the move.
  bool SetPos(double nRow, double nCol);
  /// Puts the pen at this point for the texts that follow it, which the device then aligns on the pen in this
  /// way (TA_LEFT, TA_RIGHT or TA_CENTER) and moves it on after. Nothing drawn at a pen below the paper
  /// shows, so there the device is told only when something needs its pen: a long job's lines cost it
  /// nothing.
  void PlacePen(double nRow, double nCol, UINT nAlign);
  /// Without `hPen` these draw in the device's current pen. `Box` leaves its inside as it is.
  void Line(double nTop, double nLeft, double nBottom, double nRight, HPEN hPen = nullptr);
  void Box(double nTop, double nLeft, double nBottom, double nRight, HPEN hPen = nullptr);
  void FillRect(const PageRect& aRect, const TBrush& oBrush);

  /// The printable area in pixels and in millimetres, and the pixels to an inch. All 0 without a printer.
  int nHorzRes() const {
    return OwnPrinter() ? static_cast<int>(paper_.nRight) : GetDeviceCaps(hDC, HORZRES);
  }
  int nVertRes() const {
    return OwnPrinter() ? static_cast<int>(paper_.nBottom) : GetDeviceCaps(hDC, VERTRES);
  }
  int nHorzSize() const { return GetDeviceCaps(hDC, HORZSIZE); }
  int nVertSize() const { return GetDeviceCaps(hDC, VERTSIZE); }
  int nLogPixelX() const { return GetDeviceCaps(hDC, LOGPIXELSX); }
  int nLogPixelY() const { return GetDeviceCaps(hDC, LOGPIXELSY); }
  int GetTextWidth(std::string_view cText, const TFont& oFont) const;

  /// The position of a point given in centimetres from the corner of the paper. 0, 0 without a printer.
  PagePoint Cmtr2Pix(double nRow, double nCol) const;

  /// Whether all of the area lies outside the printable area. Drawing there is left out: the device would
  /// clip it away, but a long job would still spool it.
  bool OffPage(const PageRect& aRect) const;

  std::string cDocument;  ///< For the spooler and the dialog's title.
  std::string cModel;     ///< The printer's name; empty when there is no default printer.
  HDC hDC = nullptr;  ///< The printer, which gives all metrics. Null when it did not open, and after `End`.
  HDC hDCOut = nullptr;  ///< Where drawing goes: the printer, or the page file being recorded, if any.
  int nXOffset = 0;      ///< From the edge of the paper to the printable area.
  int nYOffset = 0;
  int nPage = 1;
  bool lPreview = false;
  bool lNoPrint = false;
  /// The page files of a preview job: Windows metafiles in device pixels. The job holds them until it ends,
  /// so that other programs that preview in the same folder leave them alone and take other names.
  std::vector<std::string> aMeta;
  int nMeta = 1;                  ///< Free for the caller.
  HWND hWnd = nullptr;            ///< The window that was active; disabled while the dialog is up.
  std::unique_ptr<TDialog> oDlg;  ///< The progress dialog, until `CloseWnd`.
  bool lCancel = false;           ///< The user pressed the dialog's button.
  std::optional<int> nRec;        ///< The record that was current, if a table was open.

 private:
  /// A pen placed below the paper that the device has not been told of.
  struct PenBelowThePaper {
    HDC hDCOut;  // A page file that was closed since leaves it behind.
    double nRow;
    double nCol;
    UINT nAlign;
  };

  /// The printable area is asked once: the line printer needs it at every line.
  bool OwnPrinter() const { return hDC != nullptr && hDC == printer_.get(); }
  /// Tells the device of a pen placed below the paper, before anything that uses or moves its pen.
  void SettlePen();

  /// Whole device pixels. A position far off the paper stays off it, instead of wrapping round onto the page.
  int Pixels(double position) const;

  bool CanDraw() const;
  /// Draws with the advances that the printer's extents give, by which the text was laid out. Left to itself
  /// a printer driver spaces proportional letters by finer widths of its own, and a page file by these.
  /// Widened blanks are in the advances too, since drivers and page files do not all heed the device's own
  /// justification once the advances are given.
  void PutText(int nX, int nY, std::string_view cText, const TFont& oFont, int nBreakExtra,
               const RECT* clip = nullptr) const;
  void OpenProgressDialog();
  /// Re-enables the window and hands over the dialog, which closes when it is dropped.
  std::unique_ptr<TDialog> TakeProgressDialog();
  void StartPageFile();
  void EndPageFile();
  void RefusePageFile();
  /// Drops a page that is being recorded.
  static void DiscardRecording(HDC recording);

  OwnedDC printer_;
  PageRect paper_;  // The printable area, as the metrics give it.
  std::optional<PenBelowThePaper> pen_below_;
  std::optional<SpoolerDocument> document_;  // Direct jobs only.
  Owned<HDC, DiscardRecording> page_file_;   // The page being recorded, in memory.
  std::vector<HeldFile> page_files_;         // One for each name in aMeta, while the job lives.
  bool page_file_refused_ = false;
  TSay* page_number_ = nullptr;  // Lives in `oDlg`.
};

}  // namespace voltarix
