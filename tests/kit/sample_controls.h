#pragma once

#include <functional>
#include <string>

#include "kit/control.h"
#include "kit/paint_scope.h"

// The least that a class of controls must do, once for each of the two kinds.

namespace voltarix::test {

/// A window of a stock class, in row `row` of its owner.
class StockControl : public TControl {
 public:
  static StockControl& New(TWindow& owner, int row, const std::string& window_class = "EDIT",
                           DWORD style = WS_BORDER) {
    auto& control = Make<StockControl>(owner);
    control.UseStockClass(window_class);
    control.nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
    control.Move(row * 30, 10, 120, 24);
    control.Attach();
    return control;
  }

  EventResult HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override {
    evaluate_block(on_message, nMsg, nWParam);
    return TControl::HandleEvent(nMsg, nWParam, nLParam);
  }
  void EditUpdate() override { ++edit_updates; }

  std::function<void(UINT message, WPARAM argument)> on_message;
  int edit_updates = 0;
};

/// A window of the program's own class, painted through the double buffer.
class PaintedControl : public TControl {
 public:
  static PaintedControl& New(TWindow& owner, int row, const std::string& caption = "", int id = 0) {
    auto& control = Make<PaintedControl>(owner);
    control.Register("TPAINTED");
    control.cCaption = caption;
    control.nId = id;
    control.nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    control.Move(row * 30, 10, 120, 24);
    control.Attach();
    return control;
  }

  void Paint() override {
    const DoubleBuffer buffer(*this);
    evaluate_block(on_paint);
  }
  void Click() override { ++clicks; }
  void Adjust() override { Move(0, 0, oWnd->GetCliRect().right); }
  void SetMsg(const std::string& text) override { cMsg = text; }

  std::function<void()> on_paint;
  int clicks = 0;
};

}  // namespace voltarix::test
