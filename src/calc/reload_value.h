#pragma once
// The inverse of the output table: for a crystal and a wanted output
// frequency, the timer values of a count whose outputs lie nearest below
// and above it.
//
// The arithmetic is the table's (timer_math.h), with the oscillator clocks
// per machine cycle as a parameter: 12 for the classic core, 6 and 1 for
// the faster ones. With 12 every output is the table's, to the last bit.
// Every value from 0 to modulus - 1 is considered, since the timer can be
// loaded with any of them.

#include <cstdint>
#include <optional>

namespace quenzar {

struct ReloadChoice {
  std::int32_t timerValue = 0;
  double outputKHz = 0;
  double errorPercent = 0;  // (output - wanted) / wanted x 100
};

struct ReloadAnswer {
  // The highest output at most the wanted one, and the lowest output not
  // below it, each within the tolerance of the band test; both are the same
  // value when its output is the wanted one within that tolerance. Nothing
  // where every output of the count lies on the other side.
  std::optional<ReloadChoice> below;
  std::optional<ReloadChoice> above;
};

// cycleUs = clocksPerCycle / crystalMHz; output = 500 / ((modulus - value) x cycleUs).
// crystalMHz and wantedKHz are positive and finite; modulus at most 65536.
double reloadOutputKHz(double crystalMHz, double clocksPerCycle, double modulus, std::int32_t timerValue);

ReloadAnswer findReloadValues(double crystalMHz, double clocksPerCycle, double modulus, double wantedKHz);

}  // namespace quenzar
