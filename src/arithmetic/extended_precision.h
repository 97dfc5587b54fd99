#pragma once
// The arithmetic regime of every calculation: each operation is carried out
// with a 64-bit significand (round to nearest, ties to even), and each result
// that is stored is then rounded to a double. A stored result is therefore
// rounded twice, which for a few operands gives a different last bit than
// plain double arithmetic (500 / 8040.5 is one). The differences inside the
// tolerant comparisons are not stored: they stay at 64-bit precision.
//
// This is the one place that spells out the precision; everything else uses
// these functions. Two implementations give the same bits for every operand:
// - the integer path (soft_extended.h): 128-bit integers, the same on every
//   processor and compiler; the reference, and the fallback for operands
//   outside the hardware path's range;
// - the hardware path (fast_extended.h): the double unit's once-rounded
//   result, corrected with its exact error term where the second rounding
//   moves it. The program takes it wherever double expressions are
//   evaluated as doubles, which is every build but a 32-bit x87 one.

#include "arithmetic/fast_extended.h"
#include "arithmetic/soft_extended.h"

namespace quenzar::extended {

// Whether the functions below take the hardware path in this build.
inline constexpr bool kHardwarePath = fast::kUsable;

// a op b with a 64-bit significand, then stored.
inline double sum(double a, double b) {
  if constexpr (kHardwarePath) return fast::sum(a, b);
  return integer::sum(a, b);
}
inline double difference(double a, double b) {
  if constexpr (kHardwarePath) return fast::difference(a, b);
  return integer::difference(a, b);
}
inline double product(double a, double b) {
  if constexpr (kHardwarePath) return fast::product(a, b);
  return integer::product(a, b);
}
inline double quotient(double a, double b) {
  if constexpr (kHardwarePath) return fast::quotient(a, b);
  return integer::quotient(a, b);
}

// a - b at 64-bit precision, never stored, > limit and >= limit; false when
// the difference or the limit is not a number.
inline bool isDifferenceAbove(double a, double b, double limit) {
  if constexpr (kHardwarePath) return fast::isDifferenceAbove(a, b, limit);
  return integer::isDifferenceAbove(a, b, limit);
}
inline bool isDifferenceAtLeast(double a, double b, double limit) {
  if constexpr (kHardwarePath) return fast::isDifferenceAtLeast(a, b, limit);
  return integer::isDifferenceAtLeast(a, b, limit);
}

}  // namespace quenzar::extended
