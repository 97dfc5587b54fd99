#pragma once
// The clock output of the 8052's timer 2 on T2 (P1.0): a square wave of
// crystal / (4 x (65536 - RCAP2)) on the 12-clock core, / (2 x ...) in the
// 6-clock mode, with no interrupt.

#include <cstdint>
#include <optional>

namespace quenzar {

struct Timer2Clock {
  std::uint32_t reload = 0;  // RCAP2
  std::int64_t count = 1;    // 65536 - RCAP2
  double outputKHz = 0;
  double errorPercent = 0;   // (output - wanted) / wanted x 100
};

// The count whose output is nearest the wanted one; nothing where even
// RCAP2 = 0 is too fast. clocks 12 or 6.
std::optional<Timer2Clock> timer2ClockFor(std::int64_t crystalHz, int clocks, double wantedKHz);

}  // namespace quenzar
