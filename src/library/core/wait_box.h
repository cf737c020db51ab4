#pragma once

#include <optional>
#include <string>

#include "kit/dialog.h"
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

  TSay* text_ = nullptr;
};

}  // namespace voltarix
