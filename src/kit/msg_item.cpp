#include "kit/msg_item.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <stdexcept>

#include "kit/drawing.h"
#include "kit/hooks.h"
#include "kit/look_2007.h"
#include "win32/handles.h"

namespace voltarix {
namespace {

constexpr int kGripSize = 16;
constexpr int kMargin = 2;

bool paint_themed_grip(HWND bar, HDC dc, const RECT& grip) {
  if (IsZoomed(GetParent(bar)) != FALSE) return false;
  const Owned<HTHEME, CloseThemeData> theme(OpenThemeData(bar, L"Status"));
  return theme && SUCCEEDED(DrawThemeBackground(theme.get(), dc, SP_GRIPPER, 0, &grip, nullptr));
}

/// Three diagonal ridges across the corner, each a shadow line under a highlight line.
void paint_plain_grip(HDC dc, const RECT& grip) {
  const OwnedPen shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
  const OwnedPen highlight(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)));
  const auto diagonal = [&](int reach, const OwnedPen& pen) {
    MoveToEx(dc, grip.right - 1 - reach, grip.bottom - 2, nullptr);
    LINETO(dc, grip.right - 1, grip.bottom - 2 - reach, pen.get());
  };
  for (const int reach : {3, 7, 11}) {
    diagonal(reach, shadow);
    diagonal(reach + 1, highlight);
  }
}

}  // namespace

TMsgItem::TMsgItem(MsgItemBar& bar, const MsgItemOptions& options)
    : cMsg(options.cMsg),
      nWidth(options.nWidth),
      nClrText(bar.nClrText),
      bAction(options.bAction),
      bar_(bar),
      left_(bar.lLeft) {}

TMsgItem& TMsgItem::New(const MsgItemOptions& options) {
  MsgItemBar* bar = options.oMsgBar;
  if (bar == nullptr && kit_hooks().GETMSGBARDEFAULT) bar = kit_hooks().GETMSGBARDEFAULT();
  if (bar == nullptr) throw std::logic_error("A status item needs a status bar");
  bar->AddItem(std::make_unique<TMsgItem>(*bar, options));
  bar->Refresh(false);
  return *bar->aItems.back();
}

RECT TMsgItem::GetRect() const {
  int before = 0;
  int total = 0;
  for (const auto& item : bar_.aItems) {
    if (item.get() == this) before = total;
    if (item->left_ == left_) total += item->nWidth;
  }
  const RECT client = bar_.GetCliRect();
  const int left = (left_ ? kMargin : client.right - kGripSize - total) + before;
  return {left, kMargin, left + nWidth, client.bottom - kMargin};
}

bool TMsgItem::IsOver(int nRow, int nCol) const {
  const RECT area = GetRect();
  return PtInRect(&area, {nCol, nRow}) != FALSE;
}

void TMsgItem::Click() const { evaluate_block(bAction); }

void TMsgItem::Refresh() {
  const bool was_active = lActive;
  const std::string text = bMsg ? bMsg() : cMsg;
  if (text == cMsg && lActive == was_active) return;
  cMsg = text;
  bar_.Refresh(false);
}

void TMsgItem::Paint() const {
  HDC dc = bar_.hDC;
  const RECT area = GetRect();
  if (bar_.l2007 || bar_.l2010) {
    bar_.PaintBar(area.left, nWidth);
    fill_solid(dc, {area.left, area.top, area.left + 1, area.bottom}, look_2007::kLine);
    fill_solid(dc, {area.left + 1, area.top, area.left + 2, area.bottom}, look_2007::kHighlight);
  } else if (bar_.lInset) {
    draw_frame(dc, {area.left + 1, area.top, area.right - 2, area.bottom - 1}, GetSysColor(COLOR_BTNSHADOW),
               GetSysColor(COLOR_BTNHIGHLIGHT));
  }
  const SelectedObject font(dc, bar_.GetFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, lActive ? nClrText : nClrDisabled);
  DRAWTEXT(dc, cMsg, area, DT_NOPREFIX | DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

void MSGPAINT3L(HWND hWnd, HDC hDC) {
  RECT grip{};
  GetClientRect(hWnd, &grip);
  grip.left = grip.right - kGripSize;
  grip.top = grip.bottom - kGripSize;
  if (!paint_themed_grip(hWnd, hDC, grip)) paint_plain_grip(hDC, grip);
}

}  // namespace voltarix
