#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

namespace voltarix {

struct FontOptions {
  bool lBold = false;
  /// The vertical resolution of the device that the font is for. With it the height counts points.
  std::optional<int> nLogPixelY = {};
};

/// A font. Copies share one handle, which is released with its last user.
class TFont {
 public:
  static constexpr int kDefaultHeight = -12;

  /// No font: tests false.
  TFont() = default;
  /// A negative `height` is that of the characters, a positive one that of their cell.
  explicit TFont(const std::string& face, int width = 0, int height = kDefaultHeight,
                 const FontOptions& options = {});
  // No moves: a moved-from font would keep a handle that it no longer shares.
  TFont(const TFont&) = default;
  TFont& operator=(const TFont&) = default;
  ~TFont() = default;

  /// Gives up this user's share.
  void End() { *this = TFont(); }
  explicit operator bool() const { return hFont != nullptr; }

  HFONT hFont = nullptr;
  int nHeight = 0;  ///< In device pixels, without sign.

 private:
  std::shared_ptr<void> share_;
};

/// The face of the system's dialog font.
inline std::string GETSYSFONT() { return "Ms Sans Serif"; }

/// The height of a line of `font` on the screen.
int NWNDCHRHEIGHT(HFONT font);

}  // namespace voltarix
