#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace voltarix {

/// Marks a routine as the place that error reports name, for as long as the marker lives:
///
///     CallSite site("STAMPA");
///     site.here();  // before a call that may fail
class [[nodiscard]] CallSite {
 public:
  /// `name` must outlive the marker.
  explicit CallSite(std::string_view name, std::source_location where = std::source_location::current());
  ~CallSite();

  CallSite(const CallSite&) = delete;
  CallSite& operator=(const CallSite&) = delete;

  /// Makes the calling line the routine's current one.
  void here(std::source_location where = std::source_location::current()) {
    line_ = static_cast<int>(where.line());
  }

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
