/*
 * Times a piece of work by the steady clock or by processor time, sets the best times of two
 * pieces against each other, and prints each figure with its limit while remembering any miss.
 */
#include "bench/support/measure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>

namespace voltarix::bench {

double seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double cpu_seconds(const std::function<void()>& work) {
  const std::clock_t start = std::clock();
  work();
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

double time_ratio(const std::function<void()>& measured, const std::function<void()>& baseline, int rounds,
                  decltype(&seconds) clock) {
  // Any first run beats infinity. `rounds` must be at least 1, or the quotient is not a number.
  double best_measured = std::numeric_limits<double>::infinity();
  double best_baseline = best_measured;
  for (int round = 0; round < rounds; ++round) {
    best_measured = std::min(best_measured, clock(measured));
    best_baseline = std::min(best_baseline, clock(baseline));
  }
  return best_measured / best_baseline;
}

void Report::at_most(std::string_view what, double figure, double target) {
  // A figure that is not a number compares false, and so counts as a miss.
  const bool met = figure <= target;
  missed_ = missed_ || !met;
  std::printf("%-72s %7.2f  (at most %.2f)  %s\n", std::string(what).c_str(), figure, target,
              met ? "ok" : "MISS");
  std::fflush(stdout);
}

}  // namespace voltarix::bench
