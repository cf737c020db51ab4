#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "kit/control.h"

namespace voltarix {

class TComboBox;
class TDialog;
class TFolder;
class TListBox;
class TMenu;

/// The control at that position, counted from 1; null when there is none.
TControl* CTL(const TWindow& oDlg, int nPosition);
/// The first control whose `cVarName` begins with `cName`, or null. A folder stands for the controls of its
/// pages, and is never the answer.
TControl* CTL(const TWindow& oDlg, std::string_view cName);
/// The same search for a resource id.
TControl* ITEM(const TWindow& oDlg, int nId);

/// Disables the control. A combo box also shows and holds the empty text until CTLENABLE.
void CTLDISABLE(TControl& oCtl);
/// Enables the control, and gives a combo box the value back that CTLDISABLE kept aside.
void CTLENABLE(TControl& oCtl);

/// Applies "@!" (capitals) or "9" (drops the first character that is no digit) to the text being typed.
void CBPICTURE(TComboBox& oCombo, std::string_view cPicture);

/// Takes the page's tab away and moves the page last.
void FLDHIDEITEM(TFolder& oFolder, TDialog& oPage);

/// The height of a pop-up menu, in pixels.
int GETMENUHEIGHT(const TMenu& oMenu);

/// Selects the first entry that begins with `cText`, if there is one.
void LBXSET(TListBox& oLbx, const std::string& cText);

/// Stretches the bitmap over the client area between the window's button bar and its status bar.
void PAINTBGBMP(const TWindow& oWnd, HDC hDC, HBITMAP hBitmap);

/// Types the text into a window, or into the active one for null. A blank or a control character is posted as
/// the key of that code, so that "\r" is Enter.
void POSTSTRING(HWND hWnd, std::string_view cText);

/// Refreshes the controls that no longer show their value. A call made while another runs does nothing.
void REFRESHALL(TWindow& oDlg);

}  // namespace voltarix
