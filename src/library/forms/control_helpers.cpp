#include "library/forms/control_helpers.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

#include "controls/combo_box.h"
#include "kit/bitmaps.h"
#include "kit/dialog.h"
#include "kit/folder.h"
#include "kit/list_box.h"
#include "kit/menu.h"
#include "kit/message_loop.h"
#include "runtime/scoped_value.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

constexpr UINT kSimpleBeep = 0xFFFFFFFF;

constexpr int kMenuItemHeight = 20;
constexpr int kMenuSeparatorHeight = 9;
constexpr int kMenuSeparatorHeight2007 = 10;
constexpr int kMenuFrameHeight = 6;

// NOLINTNEXTLINE(misc-no-recursion): as deep as folders are nested.
TControl* find_control(const TWindow& window, const std::function<bool(const TControl&)>& matches) {
  for (TControl* control : window.aControls) {
    // A folder stands for its pages, even when it has none.
    if (dynamic_cast<const TFolder*>(control) == nullptr) {
      if (matches(*control)) return control;
      continue;
    }
    for (const TDialog* page : control->Pages()) {
      if (TControl* found = find_control(*page, matches)) return found;
    }
  }
  return nullptr;
}

/// Makes `text` the selected entry and the value. Without a selection it is the text of the edit part.
void replace_choice(TComboBox& combo, const std::string& text) {
  const int position = combo.nAt();
  combo.Modify(text, position);
  combo.Select(position);
  if (position == 0) combo.SetText(text);
  combo.VarPut(text);
}

}  // namespace

TControl* CTL(const TWindow& oDlg, int nPosition) {
  return nPosition >= 1 && nPosition <= std::ssize(oDlg.aControls) ? oDlg.aControls[nPosition - 1] : nullptr;
}

TControl* CTL(const TWindow& oDlg, std::string_view cName) {
  return find_control(oDlg, [cName](const TControl& control) {
    return !control.cVarName.empty() && prefix_equal(control.cVarName, cName);
  });
}

TControl* ITEM(const TWindow& oDlg, int nId) {
  return find_control(oDlg, [nId](const TControl& control) { return control.nId == nId; });
}

void CTLDISABLE(TControl& oCtl) {
  auto* combo = dynamic_cast<TComboBox*>(&oCtl);
  // A second call would keep the empty text in place of the value.
  if (combo != nullptr && !combo->cTmpItem) {
    combo->cTmpItem = combo->VarGet().text();
    replace_choice(*combo, "");
  }
  oCtl.Disable();
}

void CTLENABLE(TControl& oCtl) {
  auto* combo = dynamic_cast<TComboBox*>(&oCtl);
  if (combo != nullptr && combo->cTmpItem) {
    replace_choice(*combo, *combo->cTmpItem);
    combo->cTmpItem.reset();
  }
  oCtl.Enable();
}

void CBPICTURE(TComboBox& oCombo, std::string_view cPicture) {
  int caret = LOWORD(oCombo.SendMsg(CB_GETEDITSEL));
  std::string text = oCombo.GetText();
  if (cPicture == "@!") {
    oCombo.SetText(UPPER(text));
  } else if (cPicture == "9") {
    if (const auto stray = std::ranges::find_if_not(text, ISDIGIT); stray != text.end()) {
      text.erase(stray);
      MessageBeep(kSimpleBeep);
      caret = std::max(caret - 1, 0);
    }
    oCombo.SetText(text);
  }
  oCombo.SendMsg(CB_SETEDITSEL, 0, MAKELONG(caret, caret));
}

void FLDHIDEITEM(TFolder& oFolder, TDialog& oPage) {
  const auto page = std::ranges::find(oFolder.aDialogs, &oPage);
  if (page == oFolder.aDialogs.end()) return;

  const auto index = page - oFolder.aDialogs.begin();
  std::rotate(page, std::next(page), oFolder.aDialogs.end());
  if (index < std::ssize(oFolder.aPrompts)) oFolder.aPrompts.erase(oFolder.aPrompts.begin() + index);
  oFolder.RebuildTabs();
}

int GETMENUHEIGHT(const TMenu& oMenu) {
  const int separator = oMenu.l2007 ? kMenuSeparatorHeight2007 : kMenuSeparatorHeight;
  int height = kMenuFrameHeight;
  for (const auto& item : oMenu.aItems) height += is_blank(item.cPrompt) ? separator : kMenuItemHeight;
  return height;
}

void LBXSET(TListBox& oLbx, const std::string& cText) {
  if (const int position = oLbx.aItems.position_of_prefix(cText); position > 0) oLbx.Select(position);
}

void PAINTBGBMP(const TWindow& oWnd, HDC hDC, HBITMAP hBitmap) {
  if (hBitmap == nullptr) return;
  const RECT client = oWnd.GetCliRect();
  const int top = oWnd.oBar != nullptr ? oWnd.oBar->nHeight() - 1 : 0;
  const int height = client.bottom - top - (oWnd.oMsgBar != nullptr ? oWnd.oMsgBar->nHeight() : 0);
  if (client.right <= 0 || height <= 0) return;

  if (HASALPHA(hBitmap)) {
    ABPAINT(hDC, 0, top, RESIZEBMP(hBitmap, client.right, height).get());
  } else {
    PALBMPDRAW(hDC, top, 0, hBitmap, nullptr, client.right, height);
  }
}

void POSTSTRING(HWND hWnd, std::string_view cText) {
  HWND target = hWnd != nullptr ? hWnd : GetActiveWindow();
  for (const unsigned char code : cText) {
    PostMessageA(target, code > ' ' ? WM_CHAR : WM_KEYDOWN, code, 0);
    SYSREFRESH();
  }
}

void REFRESHALL(TWindow& oDlg) {
  static bool running = false;
  if (running) return;
  const ScopedValue guard(running, true);

  // By position, because a refresh may add or end controls.
  for (int position = 1; TControl* control = CTL(oDlg, position); ++position) {
    if (control->bSetGet) control->RefreshIfStale();
  }
}

}  // namespace voltarix
