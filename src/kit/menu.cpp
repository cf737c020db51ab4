#include "kit/menu.h"

#include <bit>
#include <utility>

#include "kit/drawing.h"
#include "kit/hooks.h"
#include "kit/kept_exception.h"
#include "kit/look_2007.h"
#include "win32/handles.h"

namespace voltarix {
namespace {

// The 2007 look.
constexpr int kItemHeight = 20;
constexpr int kSeparatorHeight = 10;
constexpr int kGutterWidth = 24;
constexpr int kTextMargin = 8;
constexpr COLORREF kPaper = RGB(250, 251, 253);
constexpr COLORREF kGutter = RGB(226, 235, 248);
constexpr COLORREF kText = RGB(0, 0, 0);

/// An open menu. The object is the hidden window that Windows asks to measure and draw the items.
class OpenMenu : public TWindow {
 public:
  explicit OpenMenu(TMenu menu) : menu_(std::move(menu)), handle_(CreatePopupMenu()) {
    oFont = TFont(GETSYSFONT());
    nStyle = WS_POPUP;
    Register("TMENU");
    CreateHandle(RECT{}, 0);
    for (TMenuItem& item : menu_.aItems) {
      item.cPrompt = kit_text(item.cPrompt);
      Append(item);
    }
  }

  /// Waits for the user's choice and returns its action, if any.
  std::function<void()> Track(POINT at) const {
    const int id =
        TrackPopupMenu(handle_.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, hWnd, nullptr);
    rethrow_kept_exception();
    return id > 0 ? ItemWithId(static_cast<UINT>(id)).bAction : nullptr;
  }

  EventResult HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override {
    if (nMsg == WM_MEASUREITEM) {
      Measure(*std::bit_cast<MEASUREITEMSTRUCT*>(nLParam));
    } else if (nMsg == WM_DRAWITEM) {
      Draw(*std::bit_cast<const DRAWITEMSTRUCT*>(nLParam));
    } else {
      return TWindow::HandleEvent(nMsg, nWParam, nLParam);
    }
    return TRUE;
  }

 private:
  // An item's id is its position from 1, since 0 means that nothing was chosen.
  const TMenuItem& ItemWithId(UINT id) const { return menu_.aItems.at(id - 1); }

  void Append(TMenuItem& item) const {
    const auto position = static_cast<UINT>(GetMenuItemCount(handle_.get()));
    MENUITEMINFOA info{.cbSize = sizeof info, .fMask = MIIM_FTYPE | MIIM_ID, .wID = position + 1};
    if (menu_.l2007) info.fType |= MFT_OWNERDRAW;
    if (item.cPrompt.empty()) {
      info.fType |= MFT_SEPARATOR;
    } else {
      info.fMask |= MIIM_STRING;
      info.dwTypeData = item.cPrompt.data();
    }
    InsertMenuItemA(handle_.get(), position, TRUE, &info);
  }

  void Measure(MEASUREITEMSTRUCT& size) const {
    const std::string& prompt = ItemWithId(size.itemID).cPrompt;
    size.itemWidth =
        static_cast<UINT>(kGutterWidth + 2 * kTextMargin + GETTEXTWIDTH(nullptr, prompt, oFont.hFont));
    size.itemHeight = prompt.empty() ? kSeparatorHeight : kItemHeight;
  }

  void Draw(const DRAWITEMSTRUCT& request) const {
    const TMenuItem& item = ItemWithId(request.itemID);
    HDC dc = request.hDC;
    const RECT& row = request.rcItem;
    const RECT text{row.left + kGutterWidth + kTextMargin, row.top, row.right, row.bottom};
    fill_solid(dc, row, kPaper);
    fill_solid(dc, {row.left, row.top, row.left + kGutterWidth, row.bottom}, kGutter);
    if (item.cPrompt.empty()) {
      const int middle = (row.top + row.bottom) / 2;
      fill_solid(dc, {text.left, middle, text.right, middle + 1}, look_2007::kLine);
      return;
    }
    if ((request.itemState & ODS_SELECTED) != 0) {
      GRADIENTFILL(dc, row.top, row.left, row.bottom - 1, row.right, look_2007::kHot);
    }
    const SelectedObject font(dc, oFont.hFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kText);
    DRAWTEXT(dc, item.cPrompt, text, DT_SINGLELINE | DT_VCENTER);
  }

  TMenu menu_;
  Owned<HMENU, DestroyMenu> handle_;
};

}  // namespace

void TMenu::Activate(int nRow, int nCol, const TWindow& oWnd) const {
  POINT at{nCol, nRow};
  ClientToScreen(oWnd.hWnd, &at);
  // The menu is gone before the action runs, which may well destroy this object or the window.
  const auto action = OpenMenu(*this).Track(at);
  if (action) action();
}

}  // namespace voltarix
