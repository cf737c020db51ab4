/*
 * Brings a failed operation's Error to the installed handler, or throws when there is none. The
 * raising functions meet in raise_or_substitute, which runs the handler and counts how deeply such
 * runs are nested; they differ in what a handler's return means. The handler, the depth and the
 * two flags share one state for the whole program.
 */
#include "runtime/error.h"

#include <algorithm>
#include <array>
#include <utility>

#include "runtime/settings.h"

namespace voltarix {
namespace {

struct Description {
  int genCode;
  std::string_view text;
};

// A class without an entry here is described as "Unknown error".
constexpr auto kDescriptions = std::to_array<Description>({
    {gen_code::kArgument, "Argument error"},
    {gen_code::kBound, "Value out of range"},
    {gen_code::kStringOverflow, "Text too long"},
    {gen_code::kZeroDivisor, "Division by zero"},
    {gen_code::kSyntax, "Syntax error"},
    {gen_code::kComplexity, "Expression too complex"},
    {gen_code::kNoFunction, "Unknown function"},
    {gen_code::kNoVariable, "Unknown field or variable"},
    {gen_code::kNoAlias, "Unknown alias"},
    {gen_code::kCreate, "Create error"},
    {gen_code::kOpen, "Open error"},
    {gen_code::kRead, "Read error"},
    {gen_code::kWrite, "Write error"},
    {gen_code::kLimit, "Limit exceeded"},
    {gen_code::kCorruption, "Damaged file"},
    {gen_code::kNoTable, "No table in the work area"},
    {gen_code::kOle, "OLE call failed"},
});

struct ErrorState {
  ErrorHandler handler;
  int depth = 0;
  bool postponing = false;
  bool network_error = false;
};

ErrorState& state() {
  static ErrorState current;
  return current;
}

std::string summary(const Error& error) {
  // The file name goes before the operation: a failed open reads "Open error: " and the file.
  const std::string& subject = error.fileName.empty() ? error.operation : error.fileName;
  const std::string text = error.description.value_or(describe_gen_code(error.genCode));
  return subject.empty() ? text : text + ": " + subject;
}

}  // namespace

std::string describe_gen_code(int genCode) {
  const auto* const found = std::ranges::find(kDescriptions, genCode, &Description::genCode);
  return std::string(found == kDescriptions.end() ? "Unknown error" : found->text);
}

Error base_error(int genCode, int subCode, std::string_view operation) {
  return {.genCode = genCode,
          .subCode = subCode,
          .subSystem = "BASE",
          .description = describe_gen_code(genCode),
          .operation = std::string(operation)};
}

UnhandledError::UnhandledError(Error error) : FatalError(summary(error)), error_(std::move(error)) {}

ErrorHandler ERRORBLOCK(ErrorHandler handler) { return std::exchange(state().handler, std::move(handler)); }

ScopedValue<bool> postpone_errors() { return {state().postponing, true}; }

void raise_error(const Error& error) {
  // Only raise_error postpones; the other two ways of raising call the handler even while the flag
  // is set.
  if (state().postponing) throw PostponedError{error};
  raise_or_substitute(error);
  // Reached only when the handler returned instead of throwing.
  throw FatalError("Cannot go on after: " + summary(error));
}

void raise_or_default(Error error) {
  error.canDefault = true;
  raise_or_substitute(error);
}

Value raise_or_substitute(const Error& error) {
  // A copy, since the handler may install another one while it runs.
  const ErrorHandler handler = state().handler;
  if (!handler) throw UnhandledError(error);
  // `depth` counts the handlers already running: with a limit of 8, eight may be nested and the
  // ninth error is fatal.
  if (state().depth >= settings().error_loop) throw FatalError("Too many recursive error handler calls");
  const ScopedValue depth(state().depth, state().depth + 1);
  // An error raised inside the handler must reach a handler too, not leave as a PostponedError.
  // Both values are restored even when the handler throws.
  const ScopedValue postponing(state().postponing, false);
  return handler(error);
}

bool NETERR() { return state().network_error; }

void NETERR(bool failed) { state().network_error = failed; }

}  // namespace voltarix
