// Another copy of a program that previews in the current folder. Its arguments are steps, done in turn; see
// `take`.

#include <cstdlib>
#include <memory>
#include <string>

#include "library/core/application.h"
#include "preview/reprint.h"
#include "print/printer.h"
#include "tests/support/wait_for.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

std::unique_ptr<TPrinter> job;

/// "record:TITLE" records a preview job of that name, whose one page shows TITLE. "print" prints its page on
/// the default printer as the preview's print button does, and "end" ends it as closing the preview does.
/// "+NAME" creates the file NAME and "?NAME" waits for it.
void take(const std::string& step) {
  const std::string signal = step.substr(1);
  if (step.starts_with("record:")) {
    job = std::make_unique<TPrinter>(step.substr(7), PrinterOptions{.lPreview = true});
    job->StartPage();
    job->Say(500, 500, job->cDocument, TFont("Courier", 0, -12, {.nLogPixelY = job->nLogPixelY()}));
    job->EndPage();
    job->CloseWnd();
  } else if (step == "print") {
    reprint(*job, {.printer = job->cModel});
  } else if (step == "end") {
    job->End();
  } else if (step.starts_with('+')) {
    FCREATE(signal);
  } else if (step.starts_with('?')) {
    if (!wait_for([&] { return file_exists(signal); })) quit_application();
  }
}

}  // namespace
}  // namespace voltarix::test

int main(int argc, char** argv) {
  bool finished = false;
  voltarix::run_application([&] {
    for (int index = 1; index < argc; ++index) voltarix::test::take(argv[index]);
    voltarix::test::job.reset();
    finished = true;
  });
  return finished ? EXIT_SUCCESS : EXIT_FAILURE;
}
