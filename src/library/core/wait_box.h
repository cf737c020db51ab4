#pragma once

#include <optional>
#include <string>

#include "kit/dialog.h"
#include "kit/font.h"
#include "kit/progress.h"
#include "kit/say.h"
#include "library/core/messages.h"

namespace voltarix {

/// The wait box. Only POPMSG makes one. While it is open, the window that was active is disabled.
class TMsgBox {
 public:
  TMsgBox(const std::string& cMsg, const WaitBoxOptions& options);
  TMsgBox(const TMsgBox&) = delete;
  TMsgBox& operator=(const TMsgBox&) = delete;
  ~TMsgBox() { End(); }

  /// Closes the box at once, serving no messages.
  void End();
  /// The ordinary box grows when the new text needs more room than it has, so that every line shows whole.
  void SetMsg(const std::string& cMsg);
  /// Does nothing in a box without a progress bar.
  void SetPos(int nPos);
  void SetPag(int nPage);

  std::optional<TDialog> oDlg;
  TProgress* oPrg = nullptr;
  HWND hWnd = nullptr;  ///< The window that was active.
  int nPag = 1;         ///< The number that the next page step shows.

 private:
  void OpenOrdinary(const std::string& text, const WaitBoxOptions& options);
  void OpenPageCounter();
  void Fit(const std::string& text);

  TSay* text_ = nullptr;
  TFont font_;  ///< The ordinary box's text font; none in the page counter.
};

}  // namespace voltarix
