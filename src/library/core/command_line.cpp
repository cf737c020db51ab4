/*
 * Consumes the command line from the front: the splitter skips blanks, and take_argument eats one
 * argument and leaves the view at the blank that ended it.
 */
#include "library/core/command_line.h"

namespace voltarix {
namespace {

constexpr int kMaxArguments = 127;
constexpr std::string_view kBlanks = " \t";

/// Takes the argument at the front of `line` off it, without its quotes.
std::string take_argument(std::string_view& line) {
  std::string argument;
  // A quote only toggles the mode, even inside a word: `a"b c"d` gives `ab cd`, and an unclosed
  // quote runs to the end.
  for (bool quoted = false; !line.empty(); line.remove_prefix(1)) {
    const char next = line.front();
    if (next == '"') {
      quoted = !quoted;
    } else if (quoted || kBlanks.find(next) == std::string_view::npos) {
      argument += next;
    } else {
      break;
    }
  }
  return argument;
}

}  // namespace

std::vector<std::string> split_command_line(std::string_view line) {
  std::vector<std::string> arguments;
  for (int taken = 0; taken < kMaxArguments; ++taken) {
    const auto start = line.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    std::string argument = take_argument(line);
    // The quotes are gone by now, so a quoted "//x" is dropped too, while `""` stays as an empty
    // argument.
    if (!argument.starts_with("//")) arguments.push_back(std::move(argument));
  }
  return arguments;
}

}  // namespace voltarix
