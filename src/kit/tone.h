#pragma once

#include <windows.h>

namespace voltarix {

/// Sounds a tone for `nTicks` clock ticks of 1/18.2 second.
inline void TONE(int nFrequency, int nTicks) {
  constexpr double kMillisecondsPerTick = 1000 / 18.2;
  Beep(static_cast<DWORD>(nFrequency), static_cast<DWORD>(nTicks * kMillisecondsPerTick));
}

}  // namespace voltarix
