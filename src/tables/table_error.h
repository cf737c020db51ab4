#pragma once

#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "runtime/error.h"

namespace voltarix {

enum class Fault {
  kOpen,
  kCreate,
  kRead,
  kWrite,
  kDiskFull,
  kLock,
  kCipher,
  kCorrupt,
  kUnsupported,
  kBadStructure,
  kBadOrder,
  kBadArea,
  kNoAlias,
  kDuplicateAlias,
  kNoTable,
  kNoOrder,
  kNoField,
  kNoRecord,
  kDataType,
  kDataWidth,
  kNotExclusive,
  kUnlocked,
  kReadOnly,
  kAppendLock,
  kPassword,
  kBusy,
};

/// A failure inside the engine.
class TableError : public std::exception {
 public:
  /// The subject is the file concerned or, for faults that are not about a file, a field, tag or alias.
  TableError(Fault fault, std::string subject, int os_code = 0)
      : fault_(fault), subject_(std::move(subject)), os_code_(os_code) {}

  Fault fault() const { return fault_; }
  const char* what() const noexcept override;

  /// What the error handler is told.
  Error error() const;

 private:
  Fault fault_;
  std::string subject_;
  int os_code_;
};

/// The edge of a command: runs `work`, and only once that has unwound hands the error handler its failure,
/// be it the engine's own or that of a key or a condition. The handler waits for the user and serves
/// messages, so by then no file may be guarded, and the work area must be fit for other commands.
template <typename Work>
std::invoke_result_t<Work> reporting_errors(Work work) {
  std::optional<Error> error;
  try {
    const ScopedValue<bool> postponed = postpone_errors();
    return work();
  } catch (const TableError& failure) {
    error = failure.error();
  } catch (const PostponedError& failure) {
    error = failure.error;
  }
  raise_error(*error);
}

/// Like reporting_errors, but the handler may let `work` fail quietly on one kind of fault.
template <typename Work>
void defaulting_on(Fault fault, Work work) {
  const std::optional<Error> error = reporting_errors([&]() -> std::optional<Error> {
    try {
      work();
      return std::nullopt;
    } catch (const TableError& failure) {
      if (failure.fault() != fault) throw;
      return failure.error();
    }
  });
  if (error) raise_or_default(*error);
}

}  // namespace voltarix
