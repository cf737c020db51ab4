// Another copy of a program that previews in the current folder. Its arguments are steps, done in turn; see
// `take`.

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "library/core/application.h"
#include "library/core/held_file.h"
#include "library/core/names.h"
#include "preview/reprint.h"
#include "print/printer.h"
#include "runtime/memory_variables.h"
#include "tests/support/message_boxes.h"
#include "tests/support/wait_for.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

std::unique_ptr<TPrinter> job;
std::unique_ptr<MessageBoxAnswerer> boxes;

/// Records a preview job of that name, whose pages show it on as many lines as `lines` gives.
void record(const std::string& title, const std::vector<int>& lines) {
  job = std::make_unique<TPrinter>(title, PrinterOptions{.lPreview = true});
  const TFont font("Courier", 0, -12, {.nLogPixelY = job->nLogPixelY()});
  for (const int count : lines) {
    job->StartPage();
    for (int line = 0; line < count; ++line) job->Say(500 + line, 500, title, font);
    job->EndPage();
  }
  job->CloseWnd();
}

/// The job's page names, then the page files in its folder, then the messages shown, a line each.
std::string report() {
  std::string lines;
  for (const std::string& name : job->aMeta) lines += name + "\n";
  const Value* folder = find_variable("ACS_TEMP");
  for (const DirectoryEntry& file : DIRECTORY(folder->text() + kTemporaryMark + "*.*")) {
    lines += "file " + file.name + "\n";
  }
  for (const std::string& text : boxes->texts()) lines += "box " + text + "\n";
  return lines;
}

/// "record:TITLE" records a preview job of that name, whose one page shows TITLE, and "book:TITLE" one of
/// three pages, whose second holds thousands of lines. "folder:PATH" records the pages that follow in that
/// folder. "print" prints the first page on the default printer as the preview's print button does, and
/// "end" ends the job as closing the preview does. "report:NAME" writes `report()` into the file NAME.
/// "clean-up:NAME" erases what the start-up takes for leftovers, again and again until the file NAME is
/// there.
/// "+NAME" creates the file NAME and "?NAME" waits for it.
void take(const std::string& step) {
  const std::string signal = step.substr(1);
  const std::string argument = step.substr(step.find(':') + 1);
  if (step.starts_with("record:")) {
    record(argument, {1});
  } else if (step.starts_with("book:")) {
    record(argument, {1, 3000, 1});
  } else if (step.starts_with("folder:")) {
    set_variable("ACS_TEMP", argument);
  } else if (step.starts_with("report:")) {
    std::ofstream(argument, std::ios::binary) << report();
  } else if (step.starts_with("clean-up:")) {
    while (!file_exists(argument)) {
      for (const DirectoryEntry& file : DIRECTORY(kTemporaryMark + std::string("*.*")))
        erase_unless_held(file.name);
    }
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
    voltarix::test::boxes = std::make_unique<voltarix::test::MessageBoxAnswerer>();
    for (int index = 1; index < argc; ++index) voltarix::test::take(argv[index]);
    voltarix::test::job.reset();
    voltarix::test::boxes.reset();
    finished = true;
  });
  return finished ? EXIT_SUCCESS : EXIT_FAILURE;
}
