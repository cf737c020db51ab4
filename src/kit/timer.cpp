#include "kit/timer.h"

#include <set>
#include <utility>

#include "kit/kept_exception.h"

namespace voltarix {
namespace {

/// A timer's id is its address, and a tick may still be queued when the timer is gone.
std::set<UINT_PTR> active_ids;

UINT_PTR id_of(const TTimer* timer) { return reinterpret_cast<UINT_PTR>(timer); }

}  // namespace

TTimer::TTimer(int interval, std::function<void()> action, TWindow& owner)
    : nInterval(interval), bAction(std::move(action)), owner_(owner) {}

void TTimer::Activate() {
  lActive = owner_.is_open() && SetTimer(owner_->hWnd, id_of(this), nInterval, Tick) != 0;
  if (lActive) active_ids.insert(id_of(this));
}

void TTimer::DeActivate() {
  if (!std::exchange(lActive, false)) return;
  active_ids.erase(id_of(this));
  if (owner_.is_open()) KillTimer(owner_->hWnd, id_of(this));
}

void CALLBACK TTimer::Tick(HWND /*window*/, UINT /*message*/, UINT_PTR id, DWORD /*time*/) {
  // Under a loop of Windows' own an exception has to wait; the action must not fail again meanwhile.
  if (!active_ids.contains(id) || has_kept_exception()) return;
  run_in_callback([id] { evaluate_block(reinterpret_cast<TTimer*>(id)->bAction); });
}

}  // namespace voltarix
