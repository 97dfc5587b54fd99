/*
 * Searches 8-bit auto-reload counts and overflow dividers for the output nearest a wanted
 * frequency. Each candidate is computed with the extended-precision arithmetic and is scored by
 * its error, then by the load of the divider routine it needs.
 */
#include "firmware/divided_reload.h"

#include <cmath>

#include "arithmetic/extended_precision.h"

namespace quenzar::firmware {
namespace {

constexpr std::int64_t kLongestCount = 256;
constexpr std::int64_t kLargestDivide = 65536;

// A divider up to 256 fits the one-byte down counter; a larger one needs the two-byte divide16.
Routine routineFor(std::int64_t divide) { return divide <= 256 ? Routine::divide8 : Routine::divide16; }

}  // namespace

double dividedOutputKHz(double crystalMHz, double clocksPerCycle, std::int64_t count, std::int64_t divide) {
  const double cycle = extended::quotient(clocksPerCycle, crystalMHz);
  const double period = extended::product(static_cast<double>(count * divide), cycle);
  // The pin flips every count x divide cycles of clocksPerCycle/crystalMHz µs, and one period is
  // two flips, so kHz = 500 / flip time. At 12 MHz, 12 clocks, count 250 and divide 2, that is 500
  // µs and 1 kHz.
  return extended::quotient(500.0, period);
}

std::optional<DividedReload> findDividedReload(double crystalMHz, double clocksPerCycle, double wantedKHz) {
  // Machine cycles between flips for the wanted output; only a guide to
  // the candidates, each of which is then computed exactly.
  const double wantedCycles = crystalMHz * 500.0 / (clocksPerCycle * wantedKHz);
  std::optional<DividedReload> best;
  const auto consider = [&](std::int64_t count, std::int64_t divide) {
    if (divide < 2 || divide > kLargestDivide) return;
    const Routine routine = routineFor(divide);
    // The call, the routine and one following instruction must fit between overflows.
    if (count < shortestCount(routine)) return;
    DividedReload candidate;
    candidate.timerValue = static_cast<std::int32_t>(kLongestCount - count);
    candidate.divide = static_cast<std::uint32_t>(divide);
    candidate.routine = routine;
    candidate.outputKHz = dividedOutputKHz(crystalMHz, clocksPerCycle, count, divide);
    candidate.errorPercent = extended::product(
        extended::quotient(extended::difference(candidate.outputKHz, wantedKHz), wantedKHz), 100.0);
    candidate.interruptLoadPercent =
        100.0 * static_cast<double>(cyclesPerFlip(routine, candidate.divide)) / static_cast<double>(count * divide);
    if (!best) {
      best = candidate;
      return;
    }
    const double error = std::fabs(candidate.errorPercent), bestError = std::fabs(best->errorPercent);
    // Equal errors go to the lighter interrupt load; if the load is also equal, the earlier
    // candidate, which has the longer count, stays.
    if (error < bestError || (error == bestError && candidate.interruptLoadPercent < best->interruptLoadPercent)) {
      best = candidate;
    }
  };
  for (std::int64_t count = kLongestCount; count >= 1; --count) {
    // Skips counts too short for even the largest divider; the negated test also skips a NaN
    // quotient.
    if (!(wantedCycles / static_cast<double>(count) < static_cast<double>(kLargestDivide + 1))) continue;
    const auto below = static_cast<std::int64_t>(std::floor(wantedCycles / static_cast<double>(count)));
    consider(count, below);
    // The dividers just below and just above the exact quotient bracket the wanted output. At 12
    // MHz, 12 clocks and 1 kHz, wantedCycles is 500, so count 250 tries dividers 2 and 3.
    consider(count, below + 1);
  }
  return best;
}

}  // namespace quenzar::firmware
