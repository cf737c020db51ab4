// A program that acts as the server companion, or as the updater when it runs under that name. Whatever it is
// asked to do becomes a line of the file CALLS.

#include <windows.h>

#include <fstream>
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

/// The routine lasts while the file HOLD exists, and fails when FAIL does.
void supply(const std::string& name) {
  register_routine(name, SideEffects::kPossible, [name](std::span<const Value> arguments) {
    std::string call = name;
    for (const Value& argument : arguments) call += " " + display_text(argument);
    note(call);
    if (file_exists("HOLD")) STOPUNTIL([] { return !file_exists("HOLD"); });
    if (file_exists("FAIL")) throw Break{};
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
    for (const char* name : {"Manutenzione", "AggiornaDatabase", "SincWeb"}) voltarix::test::supply(name);
    voltarix::SERVER(arguments);
    voltarix::test::note("returned");
  });
}
