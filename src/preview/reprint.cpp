#include "preview/reprint.h"

#include <utility>

#include "library/core/messages.h"
#include "preview/metafiles.h"
#include "print/printer.h"
#include "print/printer_list.h"
#include "print/spooler_document.h"
#include "runtime/error.h"

namespace voltarix {
namespace {

Viewport whole_page(const TPrinter& job, HDC target) {
  return {.nPixelWidth = static_cast<double>(GetDeviceCaps(target, HORZRES)),
          .nPixelHeight = static_cast<double>(GetDeviceCaps(target, VERTRES)),
          .nWidth = static_cast<double>(job.nHorzRes()),
          .nHeight = static_cast<double>(job.nVertRes())};
}

void print_document(const TPrinter& job, const ReprintOrder& order, HDC target) {
  SpoolerDocument document(target, job.cDocument);
  for (int copy = 0; copy < order.copies; ++copy) {
    for (int number = order.first_page; number <= order.last_page; ++number) {
      POPMSG({.lNextPage = true});
      if (!document.StartPage()) return;
      OwnedMetafile page = WMF2EMF(job.aMeta.at(number - 1));
      play_page(target, page.get(), whole_page(job, target));
      DELETEENHMETAFILE(std::move(page));
      document.EndPage();
    }
  }
  document.End();
}

void print_on_chosen_printer(const TPrinter& job, const ReprintOrder& order) {
  if (order.printer == job.cModel) {
    print_document(job, order, job.hDC);
  } else if (const OwnedDC other = open_printer(order.printer)) {
    print_document(job, order, other.get());
  } else {
    report_missing_printer(order.printer);
  }
}

}  // namespace

void reprint(const TPrinter& job, const ReprintOrder& order) {
  try {
    under_wait_box("", {.lPrint = true}, [&] { print_on_chosen_printer(job, order); });
  } catch (const Break&) {
    return;  // The user has been told why, and the preview stays open.
  }
}

}  // namespace voltarix
