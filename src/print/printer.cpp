// The life of a job: opening, the progress dialog, pages and closing.

#include "print/printer.h"

#include <utility>

#include "kit/bitmap_control.h"
#include "kit/button.h"
#include "kit/dialog.h"
#include "kit/kept_exception.h"
#include "kit/message_loop.h"
#include "kit/printing.h"
#include "kit/say.h"
#include "library/core/names.h"
#include "library/core/validation.h"
#include "print/line_printer.h"
#include "print/printer_list.h"
#include "runtime/memory_variables.h"
#include "tables/commands.h"
#include "win32/files.h"

namespace voltarix {
namespace {

constexpr int kPictureId = 101;
constexpr int kPageNumberId = 102;
constexpr int kStopButtonId = 201;

std::string page_file_name(int page) {
  const Value* folder = find_variable("ACS_TEMP");
  return (folder != nullptr ? folder->text() : "") + kTemporaryMark + std::to_string(page) + ".WMF";
}

}  // namespace

TPrinter::TPrinter(std::string document, const PrinterOptions& options)
    : cDocument(std::move(document)),
      cModel(options.cModel ? *options.cModel : PRNGETNAME()),
      lPreview(options.lPreview),
      lNoPrint(options.lNoPrint),
      printer_(options.cModel ? open_printer(cModel) : GETPRINTDEFAULT()) {
  if (!printer_) {
    report_missing_printer(cModel);
    return;
  }
  hDC = printer_.get();
  paper_ = {.nBottom = static_cast<double>(GetDeviceCaps(hDC, VERTRES)),
            .nRight = static_cast<double>(GetDeviceCaps(hDC, HORZRES))};
  const POINT offset = PRNOFFSET(hDC);
  nXOffset = offset.x;
  nYOffset = offset.y;
  PFEED(1);
  if (!lPreview) {
    document_.emplace(hDC, cDocument);
    hDCOut = hDC;
  }
  if (USED()) nRec = RECNO();
  // Last, because no destructor would re-enable the window if a later step threw.
  if (CanDraw()) OpenProgressDialog();
}

TPrinter::~TPrinter() {
  TakeProgressDialog();
  // What the ending throws cannot leave a destructor: the kit keeps it until messages are next served.
  run_in_callback([this] { End(); });
}

void TPrinter::End() {
  if (hDC == nullptr) return;
  CloseWnd();
  if (document_) document_->End();
  document_.reset();
  page_file_.reset();
  printer_.reset();
  hDC = hDCOut = nullptr;
  for (const std::string& file : aMeta) FERASE(file);
  if (nRec && USED()) DBGOTO(*nRec);
}

void TPrinter::OpenProgressDialog() {
  hWnd = GetActiveWindow();
  oDlg = std::make_unique<TDialog>(DialogOptions{.cCaption = cDocument, .cResName = "PRINTDLG"});
  TBitmap::ReDefine(*oDlg, {.nId = kPictureId, .cResName = "PRINT", .lTransparent = true});
  page_number_ =
      &TSay::ReDefine(*oDlg, {.nId = kPageNumberId, .bText = [this] { return std::to_string(nPage); }});
  TButton::ReDefine(*oDlg, {.nId = kStopButtonId, .bAction = [this] { lCancel = true; }});
  oDlg->Activate({.lCentered = true, .bValid = valid_clause(*oDlg), .lModal = false});
  if (hWnd != nullptr) EnableWindow(hWnd, FALSE);
}

std::unique_ptr<TDialog> TPrinter::TakeProgressDialog() {
  if (oDlg && hWnd != nullptr) EnableWindow(hWnd, TRUE);
  page_number_ = nullptr;
  return std::move(oDlg);
}

void TPrinter::CloseWnd() {
  const std::unique_ptr<TDialog> dialog = TakeProgressDialog();
  if (!dialog) return;
  dialog->End();
  SYSREFRESH();
}

bool TPrinter::CanDraw() const {
  const bool refused = document_ ? document_->refused() : page_file_refused_;
  return hDC != nullptr && !lCancel && !refused;
}

void TPrinter::StartPage() {
  if (!CanDraw()) return;
  if (page_number_ != nullptr) page_number_->Refresh();
  SYSREFRESH();
  if (!CanDraw()) return;
  if (document_) {
    document_->StartPage();
  } else {
    StartPageFile();
  }
}

void TPrinter::EndPage() {
  if (hDC == nullptr) return;
  if (!document_) {
    EndPageFile();
  } else if (!lCancel) {
    document_->EndPage();
  }
  ++nPage;
}

void TPrinter::StartPageFile() {
  if (page_file_) return;  // The page is open already.
  std::string name = page_file_name(nPage);
  // Windows writes a metafile by its name, and so through a link of that name in a folder that others can
  // write in (the current one, without a work folder). The name is first made a file of this job's own.
  if (!create_own_file(name, GENERIC_WRITE, 0, Existing::kEmpty)) return RefusePageFile();
  page_file_.reset(CreateMetaFileA(name.c_str()));
  hDCOut = page_file_.get();
  if (page_file_) {
    aMeta.push_back(std::move(name));
  } else {
    RefusePageFile();
  }
}

void TPrinter::EndPageFile() {
  hDCOut = nullptr;
  if (page_file_ && !ClosePageFile(page_file_.release())) RefusePageFile();
}

bool TPrinter::ClosePageFile(HDC recording) {
  const Owned<HMETAFILE, DeleteMetaFile> metafile(CloseMetaFile(recording));
  return metafile != nullptr;
}

void TPrinter::RefusePageFile() {
  page_file_refused_ = true;
  report_unprintable(cDocument);
}

}  // namespace voltarix
