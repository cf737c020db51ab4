// What the preview shows: applies the answers of layout.h and navigation.h to the controls.

#include "kit/scroll_bar.h"
#include "preview/navigation.h"
#include "preview/page_control.h"
#include "preview/preview.h"
#include "print/printer.h"

namespace voltarix {
namespace {

PreviewFrame frame_of(const TWindow& window) {
  const RECT client = window.GetCliRect();
  return {.client_width = client.right,
          .client_height = client.bottom,
          .bar_height = window.oBar->nHeight(),
          .status_height = window.oMsgBar->nHeight(),
          .scroll_width = GetSystemMetrics(SM_CXVSCROLL),
          .scroll_height = GetSystemMetrics(SM_CYHSCROLL)};
}

void place(TWindow& control, const Placement& at) { control.Move(at.top, at.left, at.width, at.height); }

void show_position(TScrollBar& bar, double position, double last) {
  bar.SetRange(1, static_cast<int>(last));
  bar.SetPos(static_cast<int>(position));
  bar.SetPage(1);
}

}  // namespace

void TPreview::Resize() {
  if (IsIconic(window_.hWnd)) return;
  const PreviewFrame frame = frame_of(window_);
  if (!nMaxWidth) nMaxWidth = usable_width(frame);
  const PreviewLayout layout = lZoom ? zoomed_layout(frame, PageSize(), Origin(), *nMaxWidth)
                                     : fitted_layout(frame, PageSize(), Origin());
  const Placement out_of_sight{.top = oHScroll->nTop, .left = frame.client_width};

  oMeta->viewport() = layout.viewport;
  place(*oVScroll, layout.vertical_bar);
  place(*oHScroll, layout.horizontal_bar.value_or(out_of_sight));
  place(*oMeta, layout.page);
  oMeta->SetFocus();
  UpdateScrollBars();
}

void TPreview::CheckKey(int nKey) {
  const PreviewPosition from{.page = nPage, .origin = Origin()};
  const PreviewLimits limits{
      .zoomed = lZoom, .page_count = PageCount(), .farthest = farthest_origin(PageSize(), oMeta->viewport())};
  const std::optional<PreviewPosition> to = position_after(nKey, from, limits);
  if (!to) return;
  if (*to == from && nKey != kStayKey) {
    MessageBeep(MB_OK);
    return;
  }

  nPage = to->page;
  SetOrigin(to->origin);
  // With kStayKey the caller may have set `nPage` itself.
  if (nPage != from.page || (nKey == kStayKey && !lZoom)) oMeta->SetFile(oDevice.aMeta.at(nPage - 1));
  window_.oBar->Refresh(false);
  oMeta->Refresh(false);
  oMeta->SetFocus();
  UpdateScrollBars();
}

void TPreview::ChkScroll(int nKey) {
  const std::optional<ScrollStep> step = scroll_step(nKey, lZoom);
  if (!step) return;
  nPage += step->pages;
  CheckKey(step->key);
}

void TPreview::ChkWheel(int nKeys, int nDelta) { ChkScroll(scroll_key_of_wheel(nKeys, nDelta)); }

void TPreview::Zoom(std::optional<Point> clicked) {
  const Viewport before = oMeta->viewport();
  lZoom = !lZoom;
  Resize();
  SetOrigin(lZoom && clicked ? origin_centred_on(*clicked, before, oMeta->viewport()) : Point{});
  CheckKey(kStayKey);
  oMeta->oCursor = lZoom ? TCursor() : oCursor;
}

void TPreview::UpdateScrollBars() {
  if (lZoom) {
    const Point farthest = farthest_origin(PageSize(), oMeta->viewport());
    show_position(*oVScroll, oMeta->nYOrig, farthest.y);
    show_position(*oHScroll, oMeta->nXOrig, farthest.x);
  } else {
    show_position(*oVScroll, nPage, PageCount());
  }
}

Point TPreview::Origin() const { return {.x = oMeta->nXOrig, .y = oMeta->nYOrig}; }

void TPreview::SetOrigin(Point origin) {
  oMeta->nXOrig = origin.x;
  oMeta->nYOrig = origin.y;
}

}  // namespace voltarix
