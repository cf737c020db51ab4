#pragma once

#include <functional>

#include "kit/window.h"

namespace voltarix {

/// A window timer: while it is active, `bAction` runs every `nInterval` milliseconds in whichever loop
/// serves messages. It stops with its owner's window.
class TTimer {
 public:
  TTimer(int interval, std::function<void()> action, TWindow& owner);
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;
  ~TTimer() { End(); }

  /// The owner's window must exist.
  void Activate();
  void DeActivate();
  void End() { DeActivate(); }

  int nInterval;
  std::function<void()> bAction;
  bool lActive = false;

 private:
  static void CALLBACK Tick(HWND window, UINT message, UINT_PTR id, DWORD time);

  WindowRef owner_;
};

}  // namespace voltarix
