#include "calc/reload_value.h"

#include "arithmetic/extended_precision.h"
#include "calc/timer_math.h"

namespace quenzar {
namespace {

// The output falls as the count (modulus - value) grows; with each stored
// result rounded, it still never rises, so a predicate on it changes once
// over the counts 1..modulus and a bisection finds where.
template <typename Holds>
std::int64_t lastCountWhere(std::int64_t low, std::int64_t high, Holds holds) {
  // holds(low - 1) is taken as true and holds(high + 1) as false.
  std::int64_t last = low - 1;
  while (low <= high) {
    const std::int64_t middle = low + (high - low) / 2;
    if (holds(middle)) {
      last = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return last;
}

}  // namespace

double reloadOutputKHz(double crystalMHz, double clocksPerCycle, double modulus, std::int32_t timerValue) {
  const double cycle = extended::quotient(clocksPerCycle, crystalMHz);
  const double count = extended::difference(modulus, static_cast<double>(timerValue));
  const double period = extended::product(count, cycle);
  return extended::quotient(kOutputFactor, period);
}

ReloadAnswer findReloadValues(double crystalMHz, double clocksPerCycle, double modulus, double wantedKHz) {
  const auto largest = static_cast<std::int64_t>(modulus);
  const auto valueOf = [&](std::int64_t count) { return static_cast<std::int32_t>(largest - count); };
  const auto outputOf = [&](std::int64_t count) {
    return reloadOutputKHz(crystalMHz, clocksPerCycle, modulus, valueOf(count));
  };
  const auto choice = [&](std::int64_t count) {
    const double output = outputOf(count);
    const double error = extended::product(
        extended::quotient(extended::difference(output, wantedKHz), wantedKHz), 100.0);
    return ReloadChoice{valueOf(count), output, error};
  };

  ReloadAnswer answer;
  // Counts 1..above give outputs not below the wanted one; the last of them
  // is the lowest such output.
  const std::int64_t above =
      lastCountWhere(1, largest, [&](std::int64_t count) { return !isBelow(outputOf(count), wantedKHz); });
  if (above >= 1) answer.above = choice(above);
  // Counts below..modulus give outputs at most the wanted one; the first of
  // them is the highest such output.
  const std::int64_t below =
      lastCountWhere(1, largest, [&](std::int64_t count) { return !isAtMost(outputOf(count), wantedKHz); }) + 1;
  if (below <= largest) answer.below = choice(below);
  return answer;
}

}  // namespace quenzar
