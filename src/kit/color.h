#pragma once

#include <windows.h>

#include <concepts>
#include <functional>
#include <utility>

namespace voltarix {

/// An RGB number, or a block that gives one each time it is asked.
class Color {
 public:
  Color(COLORREF rgb) : rgb_(rgb) {}

  template <std::invocable<> Block>
  requires(!std::same_as<Block, Color>) Color(Block block)
      : block_([block = std::move(block)](int, int) -> COLORREF { return block(); }) {}

  /// A colour for each cell of a grid: the block receives the column and the screen row.
  template <std::invocable<int, int> Block>
  Color(Block block) : block_(std::move(block)) {}

  COLORREF at(int column, int row) const { return block_ ? block_(column, row) : rgb_; }
  operator COLORREF() const { return at(0, 0); }
  bool is_block() const { return static_cast<bool>(block_); }

 private:
  COLORREF rgb_ = 0;
  std::function<COLORREF(int, int)> block_;
};

/// The background of a field while the validation reports it.
inline constexpr COLORREF kInvalidFieldColor = RGB(255, 0, 0);

}  // namespace voltarix
