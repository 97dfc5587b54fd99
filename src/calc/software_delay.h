#pragma once
// The machine cycles of a software delay: a time becomes the nearest whole
// number of cycles of the crystal, counted exactly in oscillator clocks.

#include <cstdint>
#include <optional>

namespace quenzar {

struct DelayTime {
  std::int64_t cycles = 0;    // machine cycles, call and return included
  double actualUs = 0;        // cycles x clocks / crystal, rounded once
  double errorPercent = 0;    // (actual - wanted) / wanted x 100, rounded once
};

// timeNs: the wanted time in whole nanoseconds, above 0. Nothing when it
// would take more than mostCycles cycles.
std::optional<DelayTime> delayTimeFor(std::int64_t crystalHz, int clocks, std::int64_t timeNs,
                                      std::int64_t mostCycles);

}  // namespace quenzar
