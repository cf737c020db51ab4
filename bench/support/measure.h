#pragma once

#include <functional>
#include <string_view>

namespace voltarix::bench {

/// The time that `work` takes.
double seconds(const std::function<void()>& work);

/// The processor time that `work` takes, which other load hardly changes. For native benchmarks only.
double cpu_seconds(const std::function<void()>& work);

/// The time of `measured` over that of `baseline`. They run in turn, and the best of `rounds` runs of each
/// counts, so that other load on the machine falls on both alike.
double time_ratio(const std::function<void()>& measured, const std::function<void()>& baseline,
                  int rounds = 5, decltype(&seconds) clock = seconds);

/// Prints figures beside their targets and remembers a miss.
class Report {
 public:
  void at_most(std::string_view what, double figure, double target);
  int exit_code() const { return missed_ ? 1 : 0; }

 private:
  bool missed_ = false;
};

}  // namespace voltarix::bench
