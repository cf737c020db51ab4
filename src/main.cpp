#include <windows.h>

#include <string>
#include <vector>

#include "library/core/application.h"
#include "library/core/command_line.h"
#include "print/job_renderer.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR command_line, int /*show*/) {
  std::vector<std::string> arguments = voltarix::split_command_line(command_line);
  arguments.resize(2);  // A missing argument is empty; further ones are ignored.
  return voltarix::run_application([&] { voltarix::MAIN(arguments[0], arguments[1]); });
}
