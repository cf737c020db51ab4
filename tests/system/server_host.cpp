// A program that acts as the server companion, or as the updater when it runs under that name. Whatever it is
// asked to do becomes a line of the file CALLS.

#include <windows.h>

#include <fstream>
#include <new>
#include <span>
#include <string>

#include "kit/message_loop.h"
#include "library/core/application.h"
#include "runtime/error.h"
#include "runtime/expression.h"
#include "system/server.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

void note(const std::string& line) {
  std::ofstream("CALLS", std::ios::app | std::ios::binary) << line << '\n';
}

/// The routine lasts while the file HOLD exists, BREAKs when FAIL does, runs out of memory when EXHAUST does
/// and ends the program when QUIT does.
void supply(const std::string& name) {
  register_routine(name, SideEffects::kPossible, [name](std::span<const Value> arguments) {
    std::string call = name;
    for (const Value& argument : arguments) call += " " + display_text(argument);
    note(call);
    if (file_exists("HOLD")) STOPUNTIL([] { return !file_exists("HOLD"); });
    if (file_exists("FAIL")) throw Break{};
    if (file_exists("EXHAUST")) throw std::bad_alloc{};
    if (file_exists("QUIT")) quit_application();
    return Value(true);
  });
}

}  // namespace
}  // namespace voltarix::test

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR arguments, int show) {
  if (GetModuleHandleA("UPDSERVER.EXE") != nullptr) {
    voltarix::test::note((show == SW_HIDE ? "hidden updater " : "updater ") + std::string(arguments));
    return 0;
  }
  return voltarix::run_application([&] {
    // The file ROUTINES, when there is one, names the routines that this program supplies, one a line.
    std::ifstream supplied("ROUTINES");
    std::string name;
    if (!supplied) {
      for (const char* routine : {"Manutenzione", "AggiornaDatabase", "SincWeb"}) {
        voltarix::test::supply(routine);
      }
    }
    while (std::getline(supplied, name)) voltarix::test::supply(name);
    voltarix::SERVER(arguments);
    voltarix::test::note("returned");
  });
}
