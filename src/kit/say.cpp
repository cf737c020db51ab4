#include "kit/say.h"

namespace voltarix {

TSay& TSay::Prepare(TWindow& owner, const SayOptions& options) {
  auto& say = Make<TSay>(owner);
  say.UseStockClass("STATIC");
  if (options.bText) {
    say.bSetGet = SetGet([text = options.bText] { return Value(text()); }, nullptr);
  } else if (!options.cText.empty()) {
    say.bSetGet = SetGet([text = options.cText] { return Value(text); }, nullptr);
  }
  say.oFont = options.oFont;
  say.lUpdate = options.lUpdate;
  return say;
}

TSay& TSay::New(TWindow& owner, const SayOptions& options) {
  TSay& say = Prepare(owner, options);
  // Its text is data, such as a file name, in which an "&" is no mark for a letter.
  say.nStyle = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
  say.Move(options.nTop, options.nLeft, options.nWidth, options.nHeight);
  say.Attach();
  if (say.hWnd != nullptr) say.Refresh();
  return say;
}

TSay& TSay::ReDefine(TWindow& dialog, const SayOptions& options) {
  TSay& say = Prepare(dialog, options);
  say.Bind(options.nId);
  return say;
}

void TSay::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  Refresh();
}

void TSay::Refresh(bool lErase) {
  if (bSetGet) SetText(display_text(VarGet()));
  TControl::Refresh(lErase);
}

}  // namespace voltarix
