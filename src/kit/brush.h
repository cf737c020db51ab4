#pragma once

#include <windows.h>

#include <memory>

namespace voltarix {

/// A solid brush. Copies share one handle, which is released with its last user.
class TBrush {
 public:
  /// No brush: tests false.
  TBrush() = default;
  /// Black and white are the system's stock brushes.
  explicit TBrush(COLORREF color);
  // No moves: a moved-from brush would keep a handle that it no longer shares.
  TBrush(const TBrush&) = default;
  TBrush& operator=(const TBrush&) = default;
  ~TBrush() = default;

  /// Gives up this user's share.
  void End() { *this = TBrush(); }
  explicit operator bool() const { return hBrush != nullptr; }

  HBRUSH hBrush = nullptr;
  COLORREF nRGBColor = 0;

 private:
  std::shared_ptr<void> share_;
};

}  // namespace voltarix
