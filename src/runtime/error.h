#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/scoped_value.h"
#include "runtime/value.h"

namespace voltarix {

/// The general classes of errors (`Error::genCode`).
namespace gen_code {
inline constexpr int kArgument = 1;
inline constexpr int kBound = 2;
inline constexpr int kStringOverflow = 3;
inline constexpr int kZeroDivisor = 5;
inline constexpr int kSyntax = 7;
inline constexpr int kComplexity = 8;
inline constexpr int kNoFunction = 12;
inline constexpr int kNoVariable = 14;
inline constexpr int kNoAlias = 15;
inline constexpr int kDuplicateAlias = 18;
inline constexpr int kCreate = 20;
inline constexpr int kOpen = 21;
inline constexpr int kRead = 23;
inline constexpr int kWrite = 24;
inline constexpr int kUnsupported = 30;
inline constexpr int kLimit = 31;
inline constexpr int kCorruption = 32;
inline constexpr int kDataType = 33;
inline constexpr int kDataWidth = 34;
inline constexpr int kNoTable = 35;
inline constexpr int kNoOrder = 36;
inline constexpr int kShared = 37;
inline constexpr int kUnlocked = 38;
inline constexpr int kReadOnly = 39;
inline constexpr int kAppendLock = 40;
inline constexpr int kLock = 41;
inline constexpr int kOle = 1001;
}  // namespace gen_code

/// The runtime's own error numbers (`Error::subCode`), and the two that the error handler sorts by.
namespace sub_code {
inline constexpr int kCorruption = 1012;
inline constexpr int kDiskFull = 2016;

inline constexpr int kNoFunction = 1001;
inline constexpr int kNoAlias = 1002;
inline constexpr int kNoVariable = 1003;
inline constexpr int kArgument = 1100;
inline constexpr int kStringOverflow = 1200;
inline constexpr int kZeroDivisor = 1300;
inline constexpr int kSyntax = 1400;
inline constexpr int kComplexity = 1401;
inline constexpr int kNoTable = 2001;
inline constexpr int kMemoryFile = 2005;
inline constexpr int kFile = 2010;
}  // namespace sub_code

inline constexpr int kSeverityWarning = 1;
inline constexpr int kSeverityError = 2;

/// What the error handler is told about a failed operation.
struct Error {
  int genCode = 0;
  std::optional<int> subCode{};
  int osCode = 0;  ///< The operating system's code of the failing call; 0 when there is none.
  int severity = kSeverityError;
  bool canDefault = false;  ///< The operation can be let fail quietly.
  std::optional<std::string> subSystem{};
  std::optional<std::string> description{};
  std::string operation{};
  std::string fileName{};
};

/// The English description of a general class of errors. The table engine describes its own more closely.
std::string describe_gen_code(int genCode);

/// An error of the runtime's own subsystem "BASE", with the description of its class.
Error base_error(int genCode, int subCode, std::string_view operation);

/// BREAK: abandons the running operation. A recovery point is a `catch (const Break&)`.
struct Break {};

/// QUIT: ends the program through its shut-down. Only the outermost level catches it.
struct Quit {};

/// An error from which the runtime cannot go on. The outermost level logs and shows its text and ends the
/// process with exit code 1.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Thrown for an error that is raised while no handler is installed.
class UnhandledError : public FatalError {
 public:
  explicit UnhandledError(Error error);
  const Error& error() const { return error_; }

 private:
  Error error_;
};

/// Leaves by throwing Break or Quit, or returns: false to let an operation that can default fail quietly, or
/// the value that stands in for the result of a failed calculation.
using ErrorHandler = std::function<Value(const Error&)>;

/// Installs the error handler (none when empty) and returns the previous one.
ErrorHandler ERRORBLOCK(ErrorHandler handler);

/// Installs an error handler until the end of the scope.
class [[nodiscard]] ScopedErrorHandler {
 public:
  explicit ScopedErrorHandler(ErrorHandler handler) : previous_(ERRORBLOCK(std::move(handler))) {}
  ~ScopedErrorHandler() { ERRORBLOCK(std::move(previous_)); }

  ScopedErrorHandler(const ScopedErrorHandler&) = delete;
  ScopedErrorHandler& operator=(const ScopedErrorHandler&) = delete;

 private:
  ErrorHandler previous_;
};

/// Hands the handler an error after which the operation cannot go on. A handler that returns is a FatalError,
/// and so, for all three ways of raising, is one nested deeper than SET ERRORLOOP.
[[noreturn]] void raise_error(const Error& error);

/// An error on its way to the place that will raise it again.
struct PostponedError {
  Error error;
};

/// Until the end of the scope, raise_error throws a PostponedError and leaves the handler alone. For code
/// that holds something which must be let go before the handler waits for the user.
ScopedValue<bool> postpone_errors();

/// Hands the handler the error with `canDefault` set. When this returns, the operation is to fail quietly.
void raise_or_default(Error error);

/// Hands the handler the error and returns the value it gives in place of the operation's result.
Value raise_or_substitute(const Error& error);

/// The network-error flag: a table was held by another program, or an append found no lock.
bool NETERR();
void NETERR(bool failed);

}  // namespace voltarix
