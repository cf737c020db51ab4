#pragma once

#include <functional>

#include "kit/control.h"
#include "kit/item_list.h"

namespace voltarix {

struct ListBoxOptions {
  int nId = 0;  ///< For ReDefine; the resource's list must not sort.
  // For New.
  int nTop = 0;
  int nLeft = 0;
  int nWidth = 120;
  int nHeight = 100;

  SetGet bSetGet = {};  ///< The selected entry: its position when the variable is a number, else its text.
  ItemList aItems = {};
  std::function<void()> bChange = {};
  std::function<bool()> bWhen = {};
  bool lUpdate = false;
};

/// A list of texts with one selected. Positions count from 1.
class TListBox : public TControl {
 public:
  explicit TListBox(const ListBoxOptions& options);
  static TListBox& New(TWindow& owner, const ListBoxOptions& options);
  static TListBox& ReDefine(TWindow& dialog, const ListBoxOptions& options);

  void Initiate(HWND hDlg) override;
  /// Shows `aItems` and selects the variable's entry.
  void Refresh(bool lErase = true) override;
  /// A list is refreshed only when asked by name: that would lose its scroll position.
  void RefreshIfStale() override {}
  /// Stores the selection and evaluates `bChange`.
  void Change() override;

  /// The selected position; 0 when there is none.
  int nAt() const;
  /// Selects an entry as the user would.
  void Select(int nItem);

  ItemList aItems;
  std::function<void()> bChange;
};

}  // namespace voltarix
