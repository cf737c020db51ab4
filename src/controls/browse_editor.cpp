#include "controls/bitmap_button.h"
#include "controls/browse.h"
#include "controls/edit_field.h"
#include "kit/dialog.h"
#include "library/core/validation.h"

namespace voltarix {
namespace {

constexpr int kButtonSide = 16;

TBtnBmp& editor_button(TDialog& dialog, const std::string& picture, const std::string& tip,
                       void (&close)(TDialog&)) {
  auto& button = TBtnBmp::New(dialog, {.cResName = picture,
                                       .bAction = [&dialog, &close](TBtnBmp&) { close(dialog); },
                                       .cToolTip = tip,
                                       .lBorder = false});
  button.SetColor(std::nullopt, GetSysColor(COLOR_WINDOW));
  button.nStyle &= ~WS_TABSTOP;
  return button;
}

}  // namespace

std::optional<std::string> TWBrowse::EditColumn(const std::string& cPicture) {
  // A table without rows still has a blank record to read; the other sources have nothing.
  const bool has_cells = CatchUp() || (CanRead() && source_ == Source::kTable);
  if (!has_cells || !bLine) return std::nullopt;
  const BrowseLine line = bLine(*this);
  if (nColAct < 1 || nColAct > std::ssize(line)) return std::nullopt;
  const auto* cell = std::get_if<std::string>(&line[nColAct - 1]);
  if (cell == nullptr) return std::nullopt;
  std::string text = *cell;

  TDialog dialog({.nStyle = WS_POPUP});
  dialog.cVarName = "oDlg";
  auto& field = TGet::New(dialog, {.lNoBorder = true,
                                   .bSetGet = text,
                                   .cPicture = cPicture,
                                   .bChange = [&dialog](auto&&...) { dialog.lModify = true; },
                                   .oFont = oFont});
  field.cVarName = "xVar";
  field.Cargo = [](TControl& control) { return !EMPTY(control.VarGet()); };
  auto& confirm = editor_button(dialog, "OK", "Conferma", confirm_dialog);
  auto& cancel = editor_button(dialog, "CANCEL", "Annulla", cancel_dialog);
  field.bKeyDown = [&confirm](int nKey, LPARAM) {
    if (nKey == VK_RETURN) confirm.Click();
  };

  dialog.Activate(
      {.bValid = valid_clause(dialog, true), .bInit = [&] { AdjustEdit(dialog, field, confirm, cancel); }});
  if (dialog.nResult == kDialogCancel) return std::nullopt;
  return text;
}

void TWBrowse::AdjustEdit(TWindow& oDlg, TControl& oGet, TControl& oBtnOk, TControl& oBtnCancel) const {
  RECT window{};
  GetWindowRect(hWnd, &window);
  const auto [top, left, width, height] = browse::editor_bounds(Rows(), Columns(), nRowPos, nColAct);
  oDlg.Move(window.top + top, window.left + left, width, height);
  oGet.Move(0, -1, width - browse::kEditorButtonsWidth, height);
  // The buttons overlap by a pixel, and their outer margins lie outside the dialog.
  oBtnOk.Move(-1, width - 2 * (kButtonSide - 1), kButtonSide, kButtonSide);
  oBtnCancel.Move(-1, width - (kButtonSide - 1), kButtonSide, kButtonSide);
}

}  // namespace voltarix
