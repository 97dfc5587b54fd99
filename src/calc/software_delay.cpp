#include "calc/software_delay.h"

namespace quenzar {

std::optional<DelayTime> delayTimeFor(std::int64_t crystalHz, int clocks, std::int64_t timeNs,
                                      std::int64_t mostCycles) {
  if (crystalHz <= 0 || timeNs <= 0 || clocks <= 0) return std::nullopt;
  constexpr std::int64_t kNsPerSecond = 1'000'000'000;
  // A guide first, so that the exact products below stay within 64 bits:
  // time x crystal is then at most mostCycles x clocks x 10^9.
  const double guide = static_cast<double>(timeNs) * static_cast<double>(crystalHz) /
                       (static_cast<double>(clocks) * static_cast<double>(kNsPerSecond));
  if (!(guide < static_cast<double>(mostCycles) + 1.0)) return std::nullopt;
  const std::int64_t clocksWanted = timeNs * crystalHz;  // oscillator clocks x 10^9
  const std::int64_t perCycle = clocks * kNsPerSecond;
  DelayTime d;
  d.cycles = (2 * clocksWanted + perCycle) / (2 * perCycle);  // nearest, halves up
  if (d.cycles > mostCycles) return std::nullopt;
  const std::int64_t clocksGot = d.cycles * perCycle;
  // Each numerator below is a whole number under 2^53, so each quotient is
  // rounded once.
  d.actualUs = static_cast<double>(d.cycles * clocks * 1'000'000) / static_cast<double>(crystalHz);
  d.errorPercent = static_cast<double>((clocksGot - clocksWanted) * 100) / static_cast<double>(clocksWanted);
  return d;
}

}  // namespace quenzar
