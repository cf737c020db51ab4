#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace voltarix {

/// An icon. Copies share one handle, which is released with its last user.
class TIcon {
 public:
  /// No icon: tests false.
  TIcon() = default;
  /// The program's icon resource of that name; no icon when there is none.
  explicit TIcon(const std::string& resource);
  // No moves: a moved-from icon would keep a handle that it no longer shares.
  TIcon(const TIcon&) = default;
  TIcon& operator=(const TIcon&) = default;
  ~TIcon() = default;

  /// The icon in that file; no icon when it cannot be read.
  static TIcon from_file(const std::string& file);
  /// One of the system's icons, such as IDI_EXCLAMATION.
  static TIcon from_system(LPCSTR id);

  void End() { *this = TIcon(); }
  explicit operator bool() const { return hIcon != nullptr; }

  HICON hIcon = nullptr;

 private:
  std::shared_ptr<void> share_;
};

}  // namespace voltarix
