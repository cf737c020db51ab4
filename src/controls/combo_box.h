#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kit/control.h"
#include "kit/item_list.h"
#include "win32/handles.h"

namespace voltarix {

class TComboBox;

using ComboBlock = std::function<void(TComboBox& combo)>;
/// A block that needs neither argument is written `[&](auto&&...) { dialog.lModify = true; }`.
using ComboChangeBlock = std::function<void(TComboBox& combo, const std::string& value)>;

struct ComboBoxOptions {
  int nId = 0;  ///< For ReDefine.
  // For New.
  int nTop = 0;
  int nLeft = 0;
  int nWidth = 200;
  int nHeight = 200;                ///< With the dropped list.
  DWORD nStyle = CBS_DROPDOWNLIST;  ///< Never CBS_SORT: the list keeps the order of `aItems`.
  TFont oFont = {};

  SetGet bSetGet = {};  ///< A text.
  ItemList aItems = {};
  std::optional<std::string> cPicture = {};
  std::optional<int> nLen = {};
  std::function<bool()> bValid = {};
  std::function<bool()> bWhen = {};
  ComboChangeBlock bChange = {};
  ComboBlock bEChange = {};
  bool lUpdate = false;
  Color nClrText = GetSysColor(COLOR_WINDOWTEXT);
  Color nClrBack = GetSysColor(COLOR_WINDOW);
  std::string cMsg = {};
  int nHelpId = 0;
};

/// A combo box on a text variable. A value that the list lacks is put first in it. Positions count from 1.
class TComboBox : public TControl {
 public:
  explicit TComboBox(const ComboBoxOptions& options);
  static TComboBox& New(TWindow& owner, const ComboBoxOptions& options);
  static TComboBox& New(const ComboBoxOptions& options) { return New(DefaultOwner(), options); }
  static TComboBox& ReDefine(TWindow& dialog, const ComboBoxOptions& options);

  void Initiate(HWND hDlg) override;
  void Refresh(bool /*lErase*/ = true) override { Set(VarGet().text()); }
  void RefreshIfStale() override;
  void StoreShownText() override { VarPut(GetText()); }

  /// The selected position; 0 when there is none.
  int nAt() const;
  /// 0 clears the selection. The variable stays as it is.
  void Select(int nItem);
  /// Selects the entry that is `cText` but for trailing blanks.
  void Set(const std::string& cText);
  /// Replaces the list and selects the variable's value in it.
  void SetItems(ItemList aNewItems);
  /// For both, a position below 1 does nothing and one beyond the list raises a bound error.
  void Modify(const std::string& cItem, int nItem);
  void Insert(const std::string& cItem, int nItem);

  void Notified(int nNotifyCode) override;
  void Change() override;
  void EditUpdate() override;
  void CloseUp();

  EventResult HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  EventResult EraseBkGnd(HDC /*dc*/) override { return 1; }
  EventResult Display() override;
  HBRUSH CtlColor(HWND hWndChild, HDC dc) override;
  EventResult GotFocus(HWND hWndLost) override;
  /// Leaves the answer to the combo box of Windows.
  EventResult GetDlgCode(int /*nKey*/) override { return {}; }
  /// Esc closes a dropped list and goes no further.
  EventResult KeyDown(int nKey, LPARAM nFlags) override;
  /// The Enter that chose from a dropped list does not press the default button too.
  EventResult KeyChar(int nKey, LPARAM nFlags) override;
  EventResult Destroy() override;

  ItemList aItems;
  std::optional<std::string> cPicture;  ///< For the editable styles: "@!" capitals, "9" digits only.
  std::optional<int> nLen;              ///< The most characters that can be typed.
  OwnedBrush hBkBrush;
  OwnedBrush hRedBrush;
  ComboChangeBlock bChange;
  ComboBlock bEChange;  ///< Runs at every edit of the text, before `bChange`; a picture takes its place.
  ComboBlock bCloseUp;
  std::optional<std::string> cTmpItem;  ///< The value that CTLDISABLE keeps aside.

 private:
  void SetUp();
  bool DropsDown() const;
  void Changed();

  bool picking_ = false;   ///< The change being reported is a choice from the list.
  bool unstyled_ = false;  ///< The visual style is off, so that the colour shows.
  bool dropped_at_key_down_ = false;
};

}  // namespace voltarix
