#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/control.h"
#include "kit/dialog.h"

namespace voltarix {

struct FolderOptions {
  int nId = 0;  ///< For ReDefine; the resource's class is "SysTabControl32".
  // For New.
  int nTop = 0;
  int nLeft = 0;
  int nWidth = 300;
  int nHeight = 200;

  std::vector<std::string> aPrompts = {};  ///< One page for each.
  /// The pages' dialog resources; a page without one is built in memory.
  std::vector<std::string> aResNames = {};
};

/// A tab control whose pages are dialogs. Make each page's controls on its element of `aDialogs`; the pages
/// start when the folder gets its window, and their owner is the folder.
class TFolder : public TControl {
 public:
  explicit TFolder(const FolderOptions& options);
  ~TFolder() override;
  static TFolder& New(TWindow& owner, const FolderOptions& options);
  static TFolder& ReDefine(TWindow& dialog, const FolderOptions& options);

  void Initiate(HWND hDlg) override;
  std::vector<TDialog*> Pages() const override { return aDialogs; }
  /// A number that is no page's does nothing.
  void SetOption(int nPage) override;
  /// Makes the tabs anew after `aPrompts` or `aDialogs` changed. The page in front stays there if it has a
  /// tab.
  void RebuildTabs();

  /// Shows the next or the previous page that has a tab, going round, and puts the focus on it.
  void TurnPage(bool backwards);

  /// Enter moves on into the page, as it does from one edit field to the next.
  EventResult KeyDown(int nKey, LPARAM nFlags) override;
  EventResult Notify(const NMHDR& header) override;
  EventResult ReSize(int nSizeType, int width, int height) override;

  std::vector<TDialog*> aDialogs;
  std::vector<std::string> aPrompts;  ///< Of the first pages; any further page has no tab.
  int nOption = 1;                    ///< The page in front, from 1.

 private:
  void SetUp();
  void FitPages();

  std::vector<std::unique_ptr<TDialog>> pages_;
  TDialog* front_ = nullptr;
};

/// The folder that Ctrl+Tab turns: the innermost one around the focus, else the first one to be seen in
/// `window`. Null when there is none.
TFolder* active_folder(const TWindow& window);

/// Brings the folder pages that `control` lies on to the front.
void reveal(const TWindow& control);

}  // namespace voltarix
