#include "kit/scroll_bar.h"

#include <algorithm>

#include "kit/kept_exception.h"
#include "kit/kit_messages.h"

namespace voltarix {
namespace {

constexpr int kDefaultLength = 100;
constexpr int kVerticalThickness = 16;
constexpr int kHorizontalThickness = 17;
constexpr UINT kWholeState = SIF_RANGE | SIF_PAGE | SIF_POS;

}  // namespace

TScrollBar::TScrollBar(const ScrollBarOptions& options)
    : nMin(options.nMin), nMax(options.nMax), position_(options.nMin) {}

TScrollBar& TScrollBar::New(TWindow& owner, const ScrollBarOptions& options) {
  auto& bar = Make<TScrollBar>(owner, options);
  bar.UseStockClass("SCROLLBAR");
  bar.nStyle = WS_CHILD | WS_VISIBLE | (options.lVertical ? SBS_VERT : SBS_HORZ);
  bar.Move(options.nTop, options.nLeft,
           options.nWidth.value_or(options.lVertical ? kVerticalThickness : kDefaultLength),
           options.nHeight.value_or(options.lVertical ? kDefaultLength : kHorizontalThickness));
  bar.Attach();
  bar.Publish(kWholeState);
  return bar;
}

TScrollBar& TScrollBar::WinNew(TWindow& owner, const ScrollBarOptions& options) {
  auto& bar = Make<TScrollBar>(owner, options);
  bar.bar_ = options.lVertical ? SB_VERT : SB_HORZ;
  bar.Publish(kWholeState);
  return bar;
}

void TScrollBar::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  Publish(kWholeState);
}

void TScrollBar::SetRange(int min, int max) {
  nMin = min;
  nMax = max;
  position_ = Clamped(position_);
  Publish(kWholeState);
}

void TScrollBar::SetPos(int position) {
  position_ = Clamped(position);
  Publish(SIF_POS);
}

void TScrollBar::SetPage(int size, bool lRedraw) {
  page_ = std::max(size, 0);
  position_ = Clamped(position_);
  Publish(kWholeState, lRedraw);
}

void TScrollBar::GoUp() { Step(-1, bGoUp); }
void TScrollBar::GoDown() { Step(1, bGoDown); }
void TScrollBar::PageUp() { Step(-1, bPageUp); }
void TScrollBar::PageDown() { Step(1, bPageDown); }

void TScrollBar::ThumbTrack(int position) {
  SetPos(position);
  evaluate_block(bTrack, GetPos());
}

EventResult TScrollBar::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  switch (nMsg) {
    case kit_message::kScrollUp:
      GoUp();
      return 0;
    case kit_message::kScrollDown:
      GoDown();
      return 0;
    case kit_message::kScrollPageUp:
      PageUp();
      return 0;
    case kit_message::kScrollPageDown:
      PageDown();
      return 0;
    case kit_message::kThumbTrack:
      ThumbTrack(static_cast<int>(nWParam));
      return 0;
    case kit_message::kThumbPosition:  // The tracking has done the work.
      return 0;
    default:
      return TControl::HandleEvent(nMsg, nWParam, nLParam);
  }
}

int TScrollBar::Clamped(long long position) const {
  const long long last = static_cast<long long>(nMax) - std::max(page_ - 1, 0);
  return static_cast<int>(std::max<long long>(nMin, std::min(position, last)));
}

void TScrollBar::Step(int distance, const std::function<void()>& block) {
  SetPos(Clamped(static_cast<long long>(position_) + distance));
  evaluate_block(block);
}

void TScrollBar::Publish(UINT parts, bool redraw) const {
  const TWindow* holder = bar_ == SB_CTL ? this : oWnd;
  if (holder == nullptr || holder->hWnd == nullptr) return;
  const SCROLLINFO state{.cbSize = sizeof(SCROLLINFO),
                         .fMask = parts,
                         .nMin = nMin,
                         .nMax = std::max(nMin, nMax),
                         .nPage = static_cast<UINT>(page_),
                         .nPos = position_};
  SetScrollInfo(holder->hWnd, bar_, &state, redraw);
  // A bar that comes or goes resizes its owner.
  rethrow_kept_exception();
}

int GETSCROLLINFOPOS(HWND hWnd, int nBar) {
  SCROLLINFO state{.cbSize = sizeof(SCROLLINFO), .fMask = SIF_TRACKPOS};
  return GetScrollInfo(hWnd, nBar, &state) ? state.nTrackPos : 0;
}

}  // namespace voltarix
