#pragma once

#include <string>
#include <string_view>

namespace voltarix {

/// Marks a routine as the place that error reports name, for as long as the marker lives:
///
///     CallSite site("STAMPA");
///     site.here();  // before a call that may fail
class [[nodiscard]] CallSite {
 public:
  /// `name` must outlive the marker. (clang 14, which lints and fuzzes, has no std::source_location.)
  explicit CallSite(std::string_view name, int line = __builtin_LINE());
  ~CallSite();

  CallSite(const CallSite&) = delete;
  CallSite& operator=(const CallSite&) = delete;

  /// Makes the calling line the routine's current one.
  void here(int line = __builtin_LINE()) { line_ = line; }

  std::string_view name() const { return name_; }
  int line() const { return line_; }

 private:
  std::string_view name_;
  int line_;
  const CallSite* outer_;
};

/// Name and current line of the innermost marked routine; empty and 0 when there is none.
std::string PROCNAME();
int PROCLINE();

}  // namespace voltarix
