#include "calc/timer2_clock.h"

#include <cmath>

#include "arithmetic/extended_precision.h"

namespace quenzar {

std::optional<Timer2Clock> timer2ClockFor(std::int64_t crystalHz, int clocks, double wantedKHz) {
  const std::int64_t per = clocks == 6 ? 2 : 4;
  const double guide = static_cast<double>(crystalHz) / (static_cast<double>(per) * wantedKHz * 1000.0);
  if (!(guide < 65537.0)) return std::nullopt;
  const auto below = static_cast<std::int64_t>(std::floor(guide));
  std::optional<Timer2Clock> best;
  for (std::int64_t count = below; count <= below + 1; ++count) {
    if (count < 1 || count > 65536) continue;
    Timer2Clock c;
    c.count = count;
    c.reload = static_cast<std::uint32_t>(65536 - count);
    // The rate is a fraction of whole numbers, rounded once; KHz by a power
    // of ten, as the lines show it.
    c.outputKHz = static_cast<double>(crystalHz) / static_cast<double>(per * count * 1000);
    c.errorPercent = extended::product(
        extended::quotient(extended::difference(c.outputKHz, wantedKHz), wantedKHz), 100.0);
    if (!best || std::fabs(c.errorPercent) < std::fabs(best->errorPercent)) best = c;
  }
  return best;
}

}  // namespace quenzar
