#include "controls/status_bar.h"

#include <array>
#include <utility>

#include "kit/drawing.h"
#include "kit/hooks.h"
#include "kit/paint_scope.h"
#include "runtime/date.h"
#include "win32/handles.h"

namespace voltarix {
namespace {

constexpr int kTimerInterval = 200;
constexpr int kHeightOverText = 8;
constexpr int kItemWidthOverText = 12;
constexpr int kMessageMargin = 4;
constexpr int kGripRoom = 13;
constexpr int kBorders = 2;

constexpr std::array<GradientBand, 2> kBackground{{
    {0.5, RGB(254, 254, 255), RGB(232, 236, 246)},
    {0.5, RGB(212, 219, 237), RGB(222, 227, 244)},
}};

WindowRef last_bar;

bool is_toggled(int key) { return GetKeyState(key) != 0; }

void open_date_and_time_settings() { WinExec("Control date/time", SW_SHOWNORMAL); }

}  // namespace

TMsgBar::TMsgBar(const MsgBarOptions& options) : lCentered(options.lCentered), cMsgDef(options.cMsg) {
  cMsg = options.cMsg;
  oFont = options.oFont ? options.oFont : TFont(GETSYSFONT());
  lInset = options.lInset;
  l2007 = options.l2007;
  l2010 = options.l2010;
  nStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;
  SetColor(options.nClrFore, options.nClrBack);
  Register("TMSGBAR");
}

TMsgBar& TMsgBar::New(TWindow& owner, const MsgBarOptions& options) {
  auto& bar = Make<TMsgBar>(owner, options);
  const RECT client = owner.GetCliRect();
  const int height = GETTEXTHEIGHT(WindowDC(owner.hWnd).get()) + kHeightOverText;
  // The side borders lie outside the client area.
  bar.Move(client.bottom - height, -1, client.right + kBorders, height);
  bar.Attach();
  if (options.lKbd) bar.KeybOn();
  if (options.lDate) bar.DateOn();
  if (options.lClock) bar.ClockOn();
  last_bar = WindowRef(bar);
  kit_hooks().GETMSGBARDEFAULT = GETMSGBARDEFAULT;
  return bar;
}

void TMsgBar::ClockOn() { AddTimedItem(TIME(), open_date_and_time_settings).bMsg = TIME; }

void TMsgBar::DateOn() {
  const auto date_text = [] { return DTOC(today()); };
  AddTimedItem(date_text(), open_date_and_time_settings).bMsg = date_text;
}

void TMsgBar::KeybOn() {
  AddKeyItem("Num", VK_NUMLOCK);
  AddKeyItem("Caps", VK_CAPITAL);
}

void TMsgBar::CheckTimer() {
  if (oTimer) return;
  oTimer
      .emplace(
          kTimerInterval, [this] { TimerEval(); }, *this)
      .Activate();
}

void TMsgBar::TimerEval() {
  for (const auto& item : aItems) {
    if (item->lTimer) item->Refresh();
  }
  const HeldDC held(*this);
  MSGPAINT3L(hWnd, hDC);
}

void TMsgBar::Adjust() {
  const RECT client = oWnd->GetCliRect();
  Move(client.bottom - nHeight(), -1, client.right + 1);
}

void TMsgBar::SetMsg(const std::string& text) {
  cMsg = text;
  Refresh(false);
}

EventResult TMsgBar::Display() {
  const PaintScope painting(*this);
  Paint();
  return 0;
}

void TMsgBar::Paint() {
  const DoubleBuffer buffer(*this);
  GRADIENTFILL(hDC, 0, 0, nHeight() - kBorders, nWidth(), kBackground);
  PaintMessage();
  for (const auto& item : aItems) item->Paint();
  MSGPAINT3L(hWnd, hDC);
}

EventResult TMsgBar::MouseMove(int nRow, int nCol, int nKeyFlags) {
  const TMsgItem* item = ClickableItemAt(nRow, nCol);
  if (item == nullptr) {
    cToolTip.clear();
    return TControl::MouseMove(nRow, nCol, nKeyFlags);
  }
  cToolTip = item->cToolTip;
  ShowToolTip(nRow, nCol);
  CURSORHAND();
  return std::nullopt;
}

EventResult TMsgBar::LButtonDown(int nRow, int nCol, int /*nKeyFlags*/) {
  if (const TMsgItem* item = ClickableItemAt(nRow, nCol)) item->Click();
  return std::nullopt;
}

EventResult TMsgBar::Destroy() {
  if (oTimer) oTimer->End();
  return TControl::Destroy();
}

TMsgItem& TMsgBar::AddTimedItem(const std::string& text, std::function<void()> action) {
  const int width = GETTEXTWIDTH(nullptr, text, GetFont()) + kItemWidthOverText;
  TMsgItem& item =
      TMsgItem::New({.oMsgBar = this, .cMsg = text, .nWidth = width, .bAction = std::move(action)});
  item.lTimer = true;
  CheckTimer();
  return item;
}

void TMsgBar::AddKeyItem(const std::string& text, int key) {
  TMsgItem& item = AddTimedItem(text);
  item.lActive = is_toggled(key);
  item.nClrDisabled = GetSysColor(COLOR_WINDOW);
  item.bMsg = [&item, text, key] {
    item.lActive = is_toggled(key);
    return text;
  };
}

const TMsgItem* TMsgBar::ClickableItemAt(int nRow, int nCol) const {
  for (const auto& item : aItems) {
    if (item->bAction && item->IsOver(nRow, nCol)) return item.get();
  }
  return nullptr;
}

void TMsgBar::PaintMessage() const {
  SaveDC(hDC);
  // The items draw on the bar's background, so a long message must stay out from under them.
  for (const auto& item : aItems) {
    const RECT area = item->GetRect();
    ExcludeClipRect(hDC, area.left, 0, area.right, nHeight());
  }
  SetBkMode(hDC, TRANSPARENT);
  SetTextColor(hDC, nClrText);
  SelectObject(hDC, GetFont());
  DRAWTEXT(hDC, cMsg.empty() ? cMsgDef : cMsg,
           {kMessageMargin, kMessageMargin, nWidth() - kGripRoom, nHeight() - kBorders},
           DT_SINGLELINE | DT_NOPREFIX);
  RestoreDC(hDC, -1);
}

TMsgBar* GETMSGBARDEFAULT() { return dynamic_cast<TMsgBar*>(last_bar.get()); }

}  // namespace voltarix
