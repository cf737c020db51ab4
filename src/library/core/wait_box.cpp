#include "library/core/wait_box.h"

#include <algorithm>
#include <utility>

#include "kit/bitmap_control.h"
#include "kit/button.h"
#include "kit/drawing.h"
#include "kit/icon_control.h"
#include "kit/keys.h"
#include "library/core/validation.h"
#include "runtime/memo_lines.h"
#include "runtime/text.h"
#include "win32/handles.h"

namespace voltarix {
namespace {

constexpr std::size_t kLineLength = 79;
constexpr int kFontHeight = -15;
/// The text width of a box without a text: enough for its title.
constexpr int kBlankTextWidth = 100;

// The controls of the resource PRINTDLG.
constexpr int kPictureId = 101;
constexpr int kPageNumberId = 102;
constexpr int kButtonId = 201;
constexpr int kButtonRowHeight = 33;

struct TextExtent {
  int lines = 1;
  int width = kBlankTextWidth;
};

/// Measures in the font that the text is drawn in: in any other the text control may wrap a line that the
/// box has no room for.
TextExtent measure(const std::string& text, const TFont& font) {
  if (is_blank(text)) return {};
  const WindowDC dc(GetActiveWindow());
  TextExtent extent{.lines = 0, .width = 0};
  for (const std::string& line : memo_lines(text, kLineLength)) {
    ++extent.lines;
    extent.width = std::max(extent.width, GETTEXTWIDTH(dc.get(), RTRIM(line), font.hFont));
  }
  return extent;
}

struct BoxSize {
  int width = 0;
  int height = 0;
};

/// The size of an ordinary box that shows the whole text, and under it the progress bar when it has one.
BoxSize box_size(const std::string& text, bool with_progress, const TFont& font) {
  TextExtent extent = measure(text, font);
  if (with_progress) {
    extent.lines += 1;
    extent.width += 5;
  }
  return {.width = extent.width + 110, .height = (extent.lines + 5) * NWNDCHRHEIGHT(font.hFont)};
}

SayOptions text_bounds(const BoxSize& box) {
  return {.nTop = 20, .nLeft = 65, .nWidth = box.width - 90, .nHeight = box.height - 80};
}

ProgressOptions progress_bounds(const BoxSize& box) {
  return {.nTop = box.height - 60, .nLeft = 15, .nWidth = box.width - 35, .nHeight = 20};
}

bool no_closing_key_is_down() { return !GETKEYSTATE(VK_ESCAPE) && !GETKEYSTATE(VK_F4); }

}  // namespace

TMsgBox::TMsgBox(const std::string& cMsg, const WaitBoxOptions& options) : hWnd(GetActiveWindow()) {
  if (options.lPrint) {
    OpenPageCounter();
  } else {
    OpenOrdinary(cMsg, options);
  }
  if (hWnd != nullptr) EnableWindow(hWnd, FALSE);
}

void TMsgBox::OpenOrdinary(const std::string& text, const WaitBoxOptions& options) {
  font_ = TFont("Arial", 0, kFontHeight);
  const BoxSize box = box_size(text, options.nMin.has_value(), font_);

  TDialog& dialog = oDlg.emplace(DialogOptions{.cCaption = options.cTitle,
                                               .nWidth = box.width,
                                               .nHeight = box.height,
                                               .nStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME});
  dialog.oCursor = TCursor("WAIT");
  TIconControl::New(dialog, 7, 8, TIcon::from_system(IDI_EXCLAMATION));
  SayOptions say = text_bounds(box);
  say.cText = text;
  say.oFont = font_;
  text_ = &TSay::New(dialog, say);
  if (options.nMin) oPrg = &TProgress::New(dialog, progress_bounds(box));
  dialog.Activate({.lCentered = true, .bValid = no_closing_key_is_down, .lModal = false});
  if (options.nMin) oPrg->SetRange(*options.nMin, options.nMax);
}

void TMsgBox::Fit(const std::string& text) {
  const BoxSize needed = box_size(text, oPrg != nullptr, font_);
  // Never smaller, so that a text that keeps changing does not make the box jump.
  const BoxSize box{.width = std::max(needed.width, oDlg->nWidth()),
                    .height = std::max(needed.height, oDlg->nHeight())};
  if (box.width == oDlg->nWidth() && box.height == oDlg->nHeight()) return;
  oDlg->SetSize(box.width, box.height);
  const SayOptions say = text_bounds(box);
  text_->Move(say.nTop, say.nLeft, say.nWidth, say.nHeight);
  if (oPrg != nullptr) {
    const ProgressOptions bar = progress_bounds(box);
    oPrg->Move(bar.nTop, bar.nLeft, bar.nWidth, bar.nHeight);
  }
  oDlg->Center();
}

void TMsgBox::OpenPageCounter() {
  TDialog& dialog = oDlg.emplace(DialogOptions{.cCaption = "Attendere", .cResName = "PRINTDLG"});
  TBitmap::ReDefine(dialog, {.nId = kPictureId, .cResName = "PRINT", .lTransparent = true});
  text_ = &TSay::ReDefine(dialog, {.nId = kPageNumberId});
  TButton& button = TButton::ReDefine(dialog, {.nId = kButtonId});
  const auto drop_button_row = [&dialog, &button] {
    dialog.SetSize(dialog.nWidth(), dialog.nHeight() - kButtonRowHeight);
    dialog.Center();
    button.Hide();
  };
  dialog.Activate({.bValid = valid_clause(dialog), .lModal = false, .bInit = drop_button_row});
}

void TMsgBox::End() {
  HWND previous = std::exchange(hWnd, nullptr);
  // Enabled before the box goes, or Windows would activate another program's window.
  if (previous != nullptr) EnableWindow(previous, TRUE);
  text_ = nullptr;
  oPrg = nullptr;
  font_.End();
  oDlg.reset();
  if (previous != nullptr) SendMessageA(previous, WM_SETFOCUS, 0, 0);
}

void TMsgBox::SetMsg(const std::string& cMsg) {
  if (text_ == nullptr) return;
  // The page counter's resource has room for its numbers.
  if (font_) Fit(cMsg);
  text_->SetText(cMsg);
}

void TMsgBox::SetPos(int nPos) {
  if (oPrg != nullptr) oPrg->SetPos(nPos);
}

void TMsgBox::SetPag(int nPage) { SetMsg(std::to_string(nPage)); }

}  // namespace voltarix
