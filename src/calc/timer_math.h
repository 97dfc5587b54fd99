#pragma once
// The timer arithmetic shared by the crystal search and the output table.
//
// The timer counts machine cycles of 12 oscillator clocks; loaded with a
// timer value it overflows after (modulus - value) cycles, and the output pin
// toggles on each overflow, so one output period spans two overflows.
// Crystals are in MHz, times in microseconds, outputs in KHz.
//
// Every operation is computed with a 64-bit significand and each stored
// result is then rounded to a double (see arithmetic/extended_precision.h); the
// order and grouping below are part of the result, down to the last bit.

#include <cstdint>

#include "arithmetic/extended_precision.h"

namespace quenzar {

// The double nearest to 1e-7; isBelow compares with exactly its negation.
inline constexpr double compareTolerance = 1e-7;

inline constexpr double kClocksPerCycle = 12.0;
// 1000 KHz per MHz, halved: one output period spans two overflow periods.
inline constexpr double kOutputFactor = 500.0;

// cycleUs = 12 / crystalMHz.
void computeCycle();
// d = modulus - timerValue; periodUs = d * cycleUs; outputKHz = 500 / periodUs.
// timerValue is always below modulus, so d is a whole number >= 1.
void computeOutput(double modulus, std::int32_t timerValue);

// The steps of computeOutput on values instead of the working variables,
// for the searches that look at a few timer values only: each stored result
// is the one computeOutput stores.
inline double cycleOf(double crystal) { return extended::quotient(kClocksPerCycle, crystal); }
inline double periodOf(double modulus, std::int32_t timerValue, double cycle) {
  const double d = extended::difference(modulus, static_cast<double>(timerValue));
  return extended::product(d, cycle);
}
inline double outputOf(double period) { return extended::quotient(kOutputFactor, period); }

// a - b, formed with a 64-bit significand and never rounded to a double, is
// compared with the tolerance. A not-a-number difference makes both true.
inline bool isAtMost(double a, double b) {  // a - b <= 1e-7
  return !extended::isDifferenceAbove(a, b, compareTolerance);
}
inline bool isBelow(double a, double b) {  // a - b < -1e-7
  return !extended::isDifferenceAtLeast(a, b, -compareTolerance);
}

}  // namespace quenzar
