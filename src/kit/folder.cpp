#include "kit/folder.h"

#include <commctrl.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "kit/kept_exception.h"
#include "kit/tab_order.h"

namespace voltarix {

TFolder::TFolder(const FolderOptions& options) : aPrompts(options.aPrompts) {
  const INITCOMMONCONTROLSEX classes = {.dwSize = sizeof(classes), .dwICC = ICC_TAB_CLASSES};
  InitCommonControlsEx(&classes);
  UseStockClass(WC_TABCONTROLA);

  for (std::size_t index = 0; index < aPrompts.size(); ++index) {
    const std::string resource = index < options.aResNames.size() ? options.aResNames[index] : "";
    pages_.push_back(std::make_unique<TDialog>(DialogOptions{.cResName = resource, .oWnd = this}));
    aDialogs.push_back(pages_.back().get());
  }
}

TFolder::~TFolder() { CloseQuietly(); }

TFolder& TFolder::New(TWindow& owner, const FolderOptions& options) {
  auto& folder = Make<TFolder>(owner, options);
  folder.nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  folder.Move(options.nTop, options.nLeft, options.nWidth, options.nHeight);
  folder.Attach();
  if (folder.hWnd != nullptr) folder.SetUp();
  return folder;
}

TFolder& TFolder::ReDefine(TWindow& dialog, const FolderOptions& options) {
  auto& folder = Make<TFolder>(dialog, options);
  folder.Bind(options.nId);
  return folder;
}

void TFolder::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  SetUp();
}

void TFolder::SetUp() {
  SetWindowLongA(hWnd, GWL_STYLE, GetWindowLongA(hWnd, GWL_STYLE) | WS_CLIPCHILDREN);
  SetWindowLongA(hWnd, GWL_EXSTYLE, GetWindowLongA(hWnd, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  for (TDialog* page : aDialogs) page->ActivateAsPage(*this);
  RebuildTabs();
}

void TFolder::RebuildTabs() {
  if (hWnd == nullptr) return;
  SendMsg(TCM_DELETEALLITEMS);
  for (std::size_t index = 0; index < aPrompts.size(); ++index) {
    const TCITEMA tab = {.mask = TCIF_TEXT, .pszText = aPrompts[index].data()};
    SendMsg(TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&tab));
  }
  FitPages();

  const auto front = std::ranges::find(aDialogs, front_);
  const int wanted = front == aDialogs.end() ? nOption : static_cast<int>(front - aDialogs.begin()) + 1;
  SetOption(std::cmp_less_equal(wanted, aPrompts.size()) ? wanted : 1);
}

void TFolder::FitPages() {
  RECT area = GetCliRect();
  SendMsg(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  for (TDialog* page : aDialogs)
    page->Move(area.top, area.left, area.right - area.left, area.bottom - area.top);
}

void TFolder::SetOption(int nPage) {
  if (nPage < 1 || std::cmp_greater(nPage, aDialogs.size())) return;
  nOption = nPage;
  if (hWnd == nullptr) return;

  SendMsg(TCM_SETCURSEL, std::cmp_less_equal(nPage, aPrompts.size()) ? nPage - 1 : -1);
  TDialog* const behind = std::exchange(front_, aDialogs[nPage - 1]);
  front_->Show();
  if (behind == nullptr || behind == front_) return;
  // Keys must not go on reaching a control that is out of sight.
  if (IsChild(behind->hWnd, GetFocus()) != FALSE) SetFocus();
  behind->Hide();
}

void TFolder::TurnPage(bool backwards) {
  const int tabs = static_cast<int>(aPrompts.size());
  if (tabs == 0) return;
  SetOption((nOption - 1 + (backwards ? tabs - 1 : 1)) % tabs + 1);
  if (front_ == nullptr) return;
  if (HWND first = first_tab_stop(front_->hWnd)) ::SetFocus(first);
  rethrow_kept_exception();
}

EventResult TFolder::KeyDown(int nKey, LPARAM nFlags) {
  if (nKey != VK_RETURN) return TControl::KeyDown(nKey, nFlags);
  GoNextCtrl(hWnd);
  return 0;
}

EventResult TFolder::Notify(const NMHDR& header) {
  if (header.code != static_cast<UINT>(TCN_SELCHANGE)) return TControl::Notify(header);
  SetOption(static_cast<int>(SendMsg(TCM_GETCURSEL)) + 1);
  return 0;
}

EventResult TFolder::ReSize(int nSizeType, int width, int height) {
  FitPages();
  return TControl::ReSize(nSizeType, width, height);
}

TFolder* active_folder(const TWindow& window) {
  TFolder* active = nullptr;
  // An outer folder is listed before those on its pages.
  for (const auto& control : controls_within(window)) {
    auto* folder = dynamic_cast<TFolder*>(control.get());
    if (folder == nullptr || !folder->IsEnabled() || IsWindowVisible(folder->hWnd) == FALSE) continue;
    const bool has_focus = folder->hWnd == GetFocus() || IsChild(folder->hWnd, GetFocus()) != FALSE;
    if (active == nullptr || has_focus) active = folder;
  }
  return active;
}

void reveal(const TWindow& control) {
  for (const TWindow* window = &control; window != nullptr; window = window->oWnd) {
    auto* folder = dynamic_cast<TFolder*>(window->oWnd);
    if (folder == nullptr) continue;
    const auto page = std::ranges::find(folder->aDialogs, window);
    folder->SetOption(static_cast<int>(page - folder->aDialogs.begin()) + 1);
  }
}

}  // namespace voltarix
