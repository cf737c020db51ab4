#include "kit/radio_group.h"

#include <iterator>
#include <utility>

namespace voltarix {
namespace {

/// How an arrow key moves the choice; 0 for any other key.
int arrow_step(int key) {
  if (key == VK_DOWN || key == VK_RIGHT) return 1;
  return key == VK_UP || key == VK_LEFT ? -1 : 0;
}

}  // namespace

std::shared_ptr<TRadMenu> TRadMenu::MakeGroup(const RadMenuOptions& options) {
  auto group = std::make_shared<TRadMenu>();
  group->bSetGet = options.bSetGet;
  group->bChange = options.bChange;
  return group;
}

TRadMenu& TRadMenu::New(TWindow& owner, const RadMenuOptions& options) {
  const auto group = MakeGroup(options);
  int top = options.nTop;
  for (const std::string& prompt : options.aPrompts) {
    auto& radio = TRadio::Make<TRadio>(owner, group, options);
    radio.cCaption = prompt;
    radio.nStyle = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
    if (radio.option_ == 1) radio.nStyle |= WS_GROUP | WS_TABSTOP;
    radio.Move(top, options.nLeft, options.nWidth, options.nHeight);
    radio.Attach();
    top += options.nHeight;
  }
  group->Refresh();
  return *group;
}

TRadMenu& TRadMenu::ReDefine(TWindow& dialog, const RadMenuOptions& options) {
  const auto group = MakeGroup(options);
  for (const int id : options.aIds) TRadio::Make<TRadio>(dialog, group, options).Bind(id);
  return *group;
}

void TRadMenu::Select(int nOption) {
  const bool changes = bSetGet() != Value(nOption);
  bSetGet(nOption);
  Refresh();
  if (changes) evaluate_block(bChange);
}

void TRadMenu::Refresh() {
  for (TRadio* radio : aItems) radio->Refresh();
}

TRadio::TRadio(std::shared_ptr<TRadMenu> group, const RadMenuOptions& options)
    : group_(std::move(group)), option_(static_cast<int>(group_->aItems.size()) + 1) {
  UseStockClass("BUTTON");
  bSetGet = options.bSetGet;
  bWhen = options.bWhen;
  lUpdate = options.lUpdate;
  group_->aItems.push_back(this);
}

void TRadio::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  Refresh();
}

void TRadio::Refresh(bool /*lErase*/) {
  const Value value = VarGet();
  const bool checked = value == Value(option_);
  SendMsg(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);

  // Windows makes the checked button the group's only tab stop, which leaves none while nothing is chosen.
  const bool has_choice = value.is_number() && value.number() >= 1 &&
                          value.number() <= static_cast<double>(group_->aItems.size());
  if (option_ == 1 && !has_choice && hWnd != nullptr) {
    SetWindowLongA(hWnd, GWL_STYLE, GetWindowLongA(hWnd, GWL_STYLE) | WS_TABSTOP);
  }
}

void TRadio::Click() { group_->Select(option_); }

EventResult TRadio::GetDlgCode(int nKey) {
  return arrow_step(nKey) != 0 ? DLGC_WANTARROWS : TControl::GetDlgCode(nKey);
}

EventResult TRadio::KeyDown(int nKey, LPARAM nFlags) {
  const EventResult result = TControl::KeyDown(nKey, nFlags);
  if (result || arrow_step(nKey) == 0) return result;
  ChooseNeighbour(arrow_step(nKey));
  return 0;
}

void TRadio::ChooseNeighbour(int step) {
  const auto count = std::ssize(group_->aItems);
  for (int distance = 1; distance < count && hWnd != nullptr; ++distance) {
    TRadio& neighbour = *group_->aItems[(option_ - 1 + count + step * distance) % count];
    if (!neighbour.IsEnabled()) continue;
    const int option = neighbour.option_;
    neighbour.SetFocus();
    if (hWnd != nullptr) group_->Select(option);
    if (TWindow* top = TopLevel()) top->AEvalWhen();
    return;
  }
}

}  // namespace voltarix
