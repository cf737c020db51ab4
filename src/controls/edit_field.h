#pragma once

#include <functional>
#include <optional>
#include <string>

#include "controls/edit_picture.h"
#include "kit/control.h"

namespace voltarix {

class TGet;

/// Evaluated after each change that the user makes; a change that no key made has no `nKey`. A block that
/// needs none of the arguments is written `[&](auto&&...) { dialog.lModify = true; }`.
using GetChangeBlock = std::function<void(std::optional<int> nKey, LPARAM nFlags, TGet& field)>;

struct GetOptions {
  int nId = 0;  ///< For ReDefine.
  // For New.
  int nTop = 0;
  int nLeft = 0;
  int nWidth = 200;
  int nHeight = 10;
  bool lCenter = false;
  std::optional<bool> lRight = {};  ///< By default, for a number.
  bool lNoBorder = false;

  /// A text, memo, date, number or logical; NIL becomes the empty text. A text's length is the field's.
  SetGet bSetGet = {};
  std::optional<std::string> cPicture = {};  ///< By default "99/99/9999" for a date, else none.
  std::function<bool()> bValid = {};
  std::function<bool()> bWhen = {};
  GetChangeBlock bChange = {};
  bool lReadOnly = false;
  bool lPassword = false;
  bool lUpdate = false;
  Color nClrFore = GetSysColor(COLOR_WINDOWTEXT);
  Color nClrBack = GetSysColor(COLOR_WINDOW);
  TFont oFont = {};
  TCursor oCursor = {};
  std::string cMsg = {};
  int nHelpId = 0;
};

/// The single-line edit field, driven by a picture (controls/edit_picture.h). What the user typed goes into
/// the variable when the focus leaves. Enter moves on and presses the dialog's default button.
class TGet : public TControl {
 public:
  explicit TGet(const GetOptions& options);
  /// On an owner whose window exists the field shows its value first when it is refreshed or gets the focus.
  static TGet& New(TWindow& owner, const GetOptions& options);
  static TGet& New(const GetOptions& options) { return New(DefaultOwner(), options); }
  static TGet& ReDefine(TWindow& dialog, const GetOptions& options);

  void Initiate(HWND hDlg) override;
  void Refresh(bool /*lErase*/ = true) override { DispText(); }
  void RefreshIfStale() override;

  /// Shows the value. A bad date, and a number too large for the picture, stay as they were typed; a number
  /// too large that the user did not type shows the picture's asterisks.
  void DispText();
  /// Reads the text back into the variable, provided that it was edited: showing a value can lose part of it
  /// (a century, decimals), which must not reach the variable.
  void Assign();
  /// Evaluates `bChange`, when there is one.
  void Changed(std::optional<int> nKey = {}, LPARAM nFlags = 0);

  char GetType() const { return VALTYPE(VarGet()); }
  std::optional<int> GetLen() const;
  std::string GetFunc() const { return std::string(picture_function(cPicture)); }
  std::string GetMask() const { return std::string(picture_mask(cPicture)); }
  static bool IsTemplate(char cChar) { return is_template(cChar); }
  bool HasTemplates() const { return has_templates(GetMask()); }
  bool BadDate() override;
  bool BadNumber() override;

  /// The caret, which is the start of the selection, counted from 0.
  int GetPos() const;
  void SetPos(int nPos) { SetSel(nPos, nPos); }
  /// 0 and -1 select everything.
  void SetSel(int nStart, int nEnd);
  /// Moves the caret over the mask's literals.
  void SkipTemplates(bool lBack);
  /// Blanks the selection, the mask's literals excepted.
  void BlankSel();

  EventResult HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  EventResult GotFocus(HWND hWndLost) override;
  /// The validation also calls it while the field keeps the focus, to have the value written.
  EventResult LostFocus(HWND hWndNew) override;
  EventResult GetDlgCode(int /*nKey*/) override { return DLGC_WANTALLKEYS; }
  EventResult KeyDown(int nKey, LPARAM nFlags) override;
  EventResult KeyChar(int nKey, LPARAM nFlags) override;
  EventResult MouseMove(int nRow, int nCol, int nKeyFlags) override;
  /// The field keeps the text cursor, whatever `oCursor` holds.
  bool ApplyCursor() override { return false; }
  EventResult Destroy() override;

  std::string cPicture;  ///< Without its commas while the field has the focus.
  std::string cTmpPic;   ///< The full picture meanwhile.
  bool lReadOnly = false;
  bool lPassword = false;
  bool lDelete = false;  ///< With `lReadOnly`: Delete and Backspace empty the field and its `cCode`.
  Value cCode;           ///< The hidden code that goes with the text of a lookup field.
  GetChangeBlock bChange;

 private:
  bool IsEdited() const;
  void MarkUnedited();
  EditState State() const;
  void SetState(const EditState& edit);
  /// The password style and the text limit, once the window exists.
  void SetUp();
  void ShowBullets();
  void BeginEditing();
  void EndEditing();
  void ResumeEditing();
  void Delete(LPARAM nFlags);
  void ControlCharacter(int nKey, LPARAM nFlags);
  void Type(char typed, LPARAM nFlags);

  std::string unedited_text_;  ///< The text when it last agreed with the variable.
  bool displaying_ = false;    ///< DispText is replacing the text.
  bool editing_ = false;       ///< `cPicture` is the one for typing.
  bool binds_insert_ = false;
};

}  // namespace voltarix
