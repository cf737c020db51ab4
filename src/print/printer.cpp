// The life of a job: opening, the progress dialog, pages and closing.

#include "print/printer.h"

#include <optional>
#include <utility>

#include "kit/bitmap_control.h"
#include "kit/button.h"
#include "kit/dialog.h"
#include "kit/kept_exception.h"
#include "kit/message_loop.h"
#include "kit/printing.h"
#include "kit/say.h"
#include "library/core/held_file.h"
#include "library/core/names.h"
#include "library/core/validation.h"
#include "print/line_printer.h"
#include "print/printer_list.h"
#include "runtime/memory_variables.h"
#include "tables/commands.h"

namespace voltarix {
namespace {

constexpr int kPictureId = 101;
constexpr int kPageNumberId = 102;
constexpr int kStopButtonId = 201;

/// How many names a page tries while the ones before are taken.
constexpr int kMostPageNames = 1000;

/// The page's name is the mark, its number and ".WMF". Where that name is taken, as by a program that
/// previews in the same folder, or by a folder or a link that someone put there, a count is added, from 2:
/// "_2", "_3", and so on.
std::string page_file_name(int page, int count) {
  const Value* folder = find_variable("ACS_TEMP");
  const std::string added = count > 1 ? "_" + std::to_string(count) : "";
  return (folder != nullptr ? folder->text() : "") + kTemporaryMark + std::to_string(page) + added + ".WMF";
}

/// The first name of the page that is free or a leftover. Nothing when no file can be made in the folder, or
/// when every name is taken.
std::optional<HeldFile> hold_page_file(int page) {
  for (int count = 1; count <= kMostPageNames; ++count) {
    HeldFile file(page_file_name(page, count));
    if (file.state() == HeldFile::State::kHeld) return file;
    if (file.state() == HeldFile::State::kFailed) return std::nullopt;
  }
  return std::nullopt;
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
  for (HeldFile& file : page_files_) file.erase();
  page_files_.clear();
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
  // The file is held from now on, so that neither another program's page nor its start-up can take its place.
  // Windows would write a metafile by its name, and so through a link of that name in a folder that others
  // can write in (the current one, without a work folder): the page is recorded in memory instead.
  std::optional<HeldFile> file = hold_page_file(nPage);
  if (!file) return RefusePageFile();
  page_file_.reset(CreateMetaFileA(nullptr));
  hDCOut = page_file_.get();
  if (!page_file_) {
    file->erase();
    return RefusePageFile();
  }
  aMeta.push_back(file->path());
  page_files_.push_back(std::move(*file));
}

void TPrinter::EndPageFile() {
  hDCOut = nullptr;
  if (!page_file_) return;
  const Owned<HMETAFILE, DeleteMetaFile> page(CloseMetaFile(page_file_.release()));
  const UINT size = page ? GetMetaFileBitsEx(page.get(), 0, nullptr) : 0;
  std::string bits(size, '\0');
  if (size != 0 && GetMetaFileBitsEx(page.get(), size, bits.data()) == size && page_files_.back().write(bits))
    return;
  // A page that is not whole on disk, as on a full disk, is neither shown nor printed: the job keeps the
  // pages before it, as the spooler keeps those that it took.
  page_files_.back().erase();
  page_files_.pop_back();
  aMeta.pop_back();
  RefusePageFile();
}

void TPrinter::DiscardRecording(HDC recording) { DeleteMetaFile(CloseMetaFile(recording)); }

void TPrinter::RefusePageFile() {
  page_file_refused_ = true;
  report_unprintable(cDocument);
}

}  // namespace voltarix
