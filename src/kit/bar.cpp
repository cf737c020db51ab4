#include "kit/bar.h"

#include <algorithm>
#include <iterator>

#include "kit/look_2007.h"
#include "kit/paint_scope.h"

namespace voltarix {
namespace {

constexpr int kLeftMargin = 2;
constexpr int kGroupGap = 7;

std::vector<GradientBand> gradient_2007(bool mouse_over) {
  const auto& bands = mouse_over ? look_2007::kHot : look_2007::kFace;
  return {bands.begin(), bands.end()};
}

std::vector<GradientBand> plain_face(bool /*mouse_over*/) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  return {{1, face, face}};
}

}  // namespace

TBar::TBar(const BarOptions& options)
    : nBtnWidth(options.nBtnWidth),
      nBtnHeight(options.nBtnHeight),
      lBorder(options.lBorder),
      bClrGrad(options.l2007 ? gradient_2007 : plain_face) {}

TBar& TBar::New(TWindow& owner, const BarOptions& options) {
  auto& bar = Make<TBar>(owner, options);
  bar.Register("TBAR");
  bar.nStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  bar.Move(0, 0, owner.GetCliRect().right, options.nBtnHeight + (options.lBorder ? 1 : 0));
  bar.Attach();
  owner.oBar = &bar;
  return bar;
}

int TBar::GetBtnLeft(bool lGroup, Position nPos) const {
  return EndOfButtons(IndexOf(nPos)) + (lGroup ? kGroupGap : 0);
}

void TBar::Add(TControl& button, Position nPos) {
  const std::size_t index = IndexOf(nPos);
  const int shift = button.GetCoors().right - EndOfButtons(index);
  for (std::size_t later = index; later < aControls.size(); ++later) {
    aControls[later]->Move(GetBtnTop(), aControls[later]->GetCoors().left + shift);
  }
  AddControl(button);
  std::rotate(aControls.begin() + static_cast<std::ptrdiff_t>(index), std::prev(aControls.end()),
              aControls.end());
}

void TBar::Adjust() { Move(0, 0, oWnd->GetCliRect().right); }

EventResult TBar::Display() {
  const PaintScope painting(*this);
  const DoubleBuffer buffer(*this);
  Paint();
  evaluate_block(bPainted, hDC);
  return 0;
}

void TBar::Paint() {
  const RECT client = GetCliRect();
  if (bClrGrad) {
    // The same rows as a button fills, so that the two gradients meet without a seam.
    GRADIENTFILL(hDC, 0, 0, nBtnHeight, client.right, bClrGrad(false));
  } else {
    fill_solid(hDC, client, nClrPane);
  }
  if (lBorder) fill_solid(hDC, {0, client.bottom - 1, client.right, client.bottom}, look_2007::kLine);
}

std::size_t TBar::IndexOf(Position nPos) const {
  if (!nPos) return aControls.size();
  return std::min(static_cast<std::size_t>(std::max(*nPos, 1) - 1), aControls.size());
}

int TBar::EndOfButtons(std::size_t count) const {
  return count == 0 ? kLeftMargin : aControls[count - 1]->GetCoors().right;
}

}  // namespace voltarix
