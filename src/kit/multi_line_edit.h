#pragma once

#include <functional>

#include "kit/control.h"

namespace voltarix {

struct MultiGetOptions {
  int nId = 0;  ///< For ReDefine.
  // For New.
  int nTop = 0;
  int nLeft = 0;
  int nWidth = 200;
  int nHeight = 80;

  SetGet bSetGet = {};  ///< A text or a memo.
  std::function<void()> bChange = {};
  std::function<bool()> bWhen = {};
  bool lReadOnly = false;
  bool lUpdate = false;
};

/// An edit field for a text of several lines and any length; each change goes into the variable at once.
/// Enter begins a new line.
class TMultiGet : public TControl {
 public:
  explicit TMultiGet(const MultiGetOptions& options);
  static TMultiGet& New(TWindow& owner, const MultiGetOptions& options);
  static TMultiGet& ReDefine(TWindow& dialog, const MultiGetOptions& options);

  void Initiate(HWND hDlg) override;
  void Refresh(bool lErase = true) override;
  void RefreshIfStale() override;
  void Notified(int nNotifyCode) override;
  EventResult GetDlgCode(int /*nKey*/) override { return DLGC_WANTALLKEYS; }
  EventResult KeyDown(int nKey, LPARAM nFlags) override;
  EventResult KeyChar(int nKey, LPARAM nFlags) override;

  std::function<void()> bChange;

 private:
  void SetUp();

  bool read_only_;
  bool refreshing_ = false;
};

}  // namespace voltarix
