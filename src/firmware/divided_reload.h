#pragma once
// Outputs below what one count of the 8-bit auto reload reaches: the
// hardware reloads a count of c cycles without jitter, and the interrupt
// flips the pin at every k-th overflow, so the pin flips every k x c cycles.

#include <cstdint>
#include <optional>

#include "firmware/interrupt_routine.h"

namespace quenzar::firmware {

struct DividedReload {
  std::int32_t timerValue = 0;  // 256 - c
  std::uint32_t divide = 1;     // k
  Routine routine = Routine::divide8;
  double outputKHz = 0;
  double errorPercent = 0;          // (output - wanted) / wanted x 100
  double interruptLoadPercent = 0;  // share of the machine's cycles spent in the routine
};

// The count and divider whose output is nearest the wanted one, and of those
// the one that loads the processor least; nothing where even k = 65536 of
// the longest count flips the pin too often. crystalMHz and wantedKHz are
// positive and finite.
std::optional<DividedReload> findDividedReload(double crystalMHz, double clocksPerCycle, double wantedKHz);

// The output of k overflows of a count of c cycles per flip, by the
// table's arithmetic: with k = 1 the table's output of 256 - c.
double dividedOutputKHz(double crystalMHz, double clocksPerCycle, std::int64_t count, std::int64_t divide);

}  // namespace quenzar::firmware
