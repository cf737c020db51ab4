/*
 * Takes one GDI document from StartDoc to EndDoc and remembers whether a step failed. Except for
 * the destructor's EndDoc, the result of each spooler call goes through Check, which sets
 * `refused_`; after that StartPage returns false without asking the spooler.
 */
#include "print/spooler_document.h"

#include <utility>

#include "library/core/messages.h"

namespace voltarix {
namespace {

constexpr std::size_t kLongestSpoolerName = 31;

bool cancelled_by_user(int result, DWORD error) {
  return result == SP_USERABORT || error == ERROR_CANCELLED || error == ERROR_PRINT_CANCELLED;
}

}  // namespace

void report_unprintable(const std::string& cDocument) {
  POPMSG("Impossibile stampare il documento " + cDocument + ".", kMessageInfo);
}

// Only the title for the spooler is cut; `name_` stays whole for the message.
SpoolerDocument::SpoolerDocument(HDC printer, std::string name) : printer_(printer), name_(std::move(name)) {
  const std::string title = name_.substr(0, kLongestSpoolerName);
  const DOCINFOA document{.cbSize = sizeof(DOCINFOA), .lpszDocName = title.c_str()};
  // Otherwise Check could take an older error code for a cancellation.
  SetLastError(ERROR_SUCCESS);
  open_ = Check(StartDocA(printer_, &document));
}

SpoolerDocument::~SpoolerDocument() {
  if (open_) EndDoc(printer_);
}

bool SpoolerDocument::StartPage() {
  in_page_ = open_ && !refused_ && Attempt(::StartPage);
  return in_page_;
}

void SpoolerDocument::EndPage() {
  // The flag is cleared before the call, so a second EndPage does nothing.
  if (std::exchange(in_page_, false)) Attempt(::EndPage);
}

void SpoolerDocument::End() {
  in_page_ = false;
  if (std::exchange(open_, false)) Attempt(EndDoc);
}

bool SpoolerDocument::Attempt(int(WINAPI* call)(HDC)) {
  SetLastError(ERROR_SUCCESS);
  return Check(call(printer_));
}

bool SpoolerDocument::Check(int result) {
  if (result > 0) return true;
  const bool cancelled = cancelled_by_user(result, GetLastError());
  // A cancellation sets `refused_` too, so a later failure of the same document also stays silent.
  if (!std::exchange(refused_, true) && !cancelled) report_unprintable(name_);
  return false;
}

}  // namespace voltarix
