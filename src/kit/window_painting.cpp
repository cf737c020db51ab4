// A window's device contexts, its painting and the colours of its children.

#include "kit/hooks.h"
#include "kit/kit_messages.h"
#include "kit/paint_scope.h"
#include "kit/window.h"
#include "win32/handles.h"

namespace voltarix {

/// Its destructor gives back whatever was taken to get `dc`.
struct TWindow::Surface {
  explicit Surface(HWND owner) : window(owner) {}
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  ~Surface() {
    if (paint) ::EndPaint(window, &*paint);
  }

  HWND window;
  HDC dc = nullptr;
  std::optional<WindowDC> borrowed;
  std::optional<PAINTSTRUCT> paint;
  OwnedBitmap image;
  OwnedDC memory;  // After the image, so that it lets go of it first.
};

void TWindow::PushSurface(std::shared_ptr<Surface> surface) {
  hDC = surface->dc;
  surfaces_.push_back(std::move(surface));
}

void TWindow::PopSurface() {
  if (!surfaces_.empty()) surfaces_.pop_back();
  hDC = surfaces_.empty() ? nullptr : surfaces_.back()->dc;
}

HDC TWindow::GetDC() {
  auto surface = std::make_shared<Surface>(hWnd);
  // Without a window there is no context: that of a null window would be the screen's.
  surface->dc = hDC != nullptr || hWnd == nullptr ? hDC : surface->borrowed.emplace(hWnd).get();
  PushSurface(std::move(surface));
  return hDC;
}

void TWindow::ReleaseDC() { PopSurface(); }

void TWindow::BeginPaint() {
  auto surface = std::make_shared<Surface>(hWnd);
  if (hWnd != nullptr) surface->dc = ::BeginPaint(hWnd, &surface->paint.emplace());
  PushSurface(std::move(surface));
}

void TWindow::EndPaint() { PopSurface(); }

void TWindow::DispBegin() {
  HDC target = GetDC();
  const RECT client = GetCliRect();
  auto surface = std::make_shared<Surface>(hWnd);
  surface->image.reset(CreateCompatibleBitmap(target, client.right, client.bottom));
  surface->memory.reset(CreateCompatibleDC(target));
  surface->dc = surface->memory.get();
  SelectObject(surface->dc, surface->image.get());
  // What the caller does not paint over stays as it is.
  BitBlt(surface->dc, 0, 0, client.right, client.bottom, target, 0, 0, SRCCOPY);
  PushSurface(std::move(surface));
}

void TWindow::DispEnd() {
  if (surfaces_.size() < 2) return;
  const RECT client = GetCliRect();
  HDC target = surfaces_[surfaces_.size() - 2]->dc;
  BitBlt(target, 0, 0, client.right, client.bottom, hDC, 0, 0, SRCCOPY);
  PopSurface();
  ReleaseDC();
}

EventResult TWindow::Display() {
  if (!paints_itself_) return std::nullopt;
  const WindowRef self(*this);
  const PaintScope painting(*this);
  Paint();
  if (self.is_open()) evaluate_block(bPainted, hDC);
  return 0;
}

EventResult TWindow::EraseBkGnd(HDC dc) {
  if (!paints_itself_ || !oBrush) return std::nullopt;
  const RECT client = GetCliRect();
  FillRect(dc, &client, oBrush.hBrush);
  return TRUE;
}

HBRUSH TWindow::ApplyColors(HDC dc) {
  if (!oBrush && !nClrPane.is_block()) return nullptr;
  const COLORREF back = nClrPane;
  if (!oBrush || back != oBrush.nRGBColor) oBrush = TBrush(back);
  SetTextColor(dc, nClrText);
  SetBkColor(dc, back);
  return oBrush.hBrush;
}

HBRUSH TWindow::CtlColor(HWND hWndChild, HDC dc) {
  if (const TWindow* child = OWNDFROMHWND(hWndChild); child != nullptr && child != this) {
    const LRESULT brush = child->SendMsg(kit_message::kColor, reinterpret_cast<WPARAM>(dc));
    if (brush != 0) return reinterpret_cast<HBRUSH>(brush);
  }
  // Labels and buttons without colours of their own stand on this window's background.
  const bool shows_background =
      (SendMessageA(hWndChild, WM_GETDLGCODE, 0, 0) & (DLGC_STATIC | DLGC_BUTTON)) != 0;
  return shows_background ? ApplyColors(dc) : nullptr;
}

void TWindow::SayText(const std::string& text, const RECT& area) {
  evaluate_block(kit_hooks().WNDSAYTEXT, *this, text, area);
}

void TWindow::SayPalBmp(HBITMAP bitmap, const RECT& area) {
  evaluate_block(kit_hooks().WNDSAYPALBMP, *this, bitmap, area);
}

HBITMAP TWindow::ReadPalBmpEx(const std::string& name) {
  return kit_hooks().WNDREADPALBMPEX ? kit_hooks().WNDREADPALBMPEX(*this, name) : nullptr;
}

}  // namespace voltarix
