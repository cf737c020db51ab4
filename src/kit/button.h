#pragma once

#include <functional>
#include <string>

#include "kit/control.h"

namespace voltarix {

struct ButtonOptions {
  int nId = 0;  ///< For ReDefine.
  // For New.
  int nTop = 0;
  int nLeft = 0;
  int nWidth = 75;
  int nHeight = 24;
  std::string cCaption = {};
  bool lDefault = false;

  std::function<void()> bAction = {};
  std::function<bool()> bWhen = {};
  bool lCancel = false;
};

/// A push button.
class TButton : public TControl {
 public:
  static TButton& New(TWindow& owner, const ButtonOptions& options);
  static TButton& ReDefine(TWindow& dialog, const ButtonOptions& options);

  void Initiate(HWND hDlg) override;
  /// Evaluates `bAction`.
  void Click() override;
  bool IsDefaultButton() const override;
  /// Enter posts the button a click.
  EventResult KeyDown(int nKey, LPARAM nFlags) override;
  EventResult KeyChar(int nKey, LPARAM nFlags) override;

  std::function<void()> bAction;

 private:
  static TButton& Prepare(TWindow& owner, const ButtonOptions& options);
  void AnnounceIfDefault() const;
};

}  // namespace voltarix
