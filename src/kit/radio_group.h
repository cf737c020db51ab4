#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/control.h"

namespace voltarix {

struct RadMenuOptions {
  std::vector<int> aIds = {};  ///< For ReDefine.
  // For New: a column of buttons, each of this size.
  std::vector<std::string> aPrompts = {};
  int nTop = 0;
  int nLeft = 0;
  int nWidth = 120;
  int nHeight = 20;

  SetGet bSetGet = {};  ///< The number of the chosen button, from 1.
  std::function<void()> bChange = {};
  std::function<bool()> bWhen = {};
  bool lUpdate = false;
};

class TRadio;

/// One or more radio buttons on one variable. They are the owner's controls, and keep the group alive.
class TRadMenu {
 public:
  static TRadMenu& New(TWindow& owner, const RadMenuOptions& options);
  static TRadMenu& ReDefine(TWindow& dialog, const RadMenuOptions& options);

  /// Chooses a button as a click does: stores its number and, when that is a change, evaluates `bChange`.
  void Select(int nOption);
  /// Checks the button that the variable names, and no other.
  void Refresh();

  std::vector<TRadio*> aItems;
  SetGet bSetGet;
  std::function<void()> bChange;

 private:
  static std::shared_ptr<TRadMenu> MakeGroup(const RadMenuOptions& options);
};

/// One button of a TRadMenu. The arrow keys go round the group.
class TRadio : public TControl {
 public:
  /// Becomes the last button of the group.
  TRadio(std::shared_ptr<TRadMenu> group, const RadMenuOptions& options);

  void Initiate(HWND hDlg) override;
  void Refresh(bool lErase = true) override;
  void Click() override;
  EventResult GetDlgCode(int nKey) override;
  EventResult KeyDown(int nKey, LPARAM nFlags) override;

 private:
  friend class TRadMenu;

  void ChooseNeighbour(int step);

  std::shared_ptr<TRadMenu> group_;
  int option_;
};

}  // namespace voltarix
