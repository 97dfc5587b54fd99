// In the WebAssembly build long double is the 128-bit format: the x87
// reference must not be built, and what computes must be the regime's
// arithmetic (the double unit's result with its correction, or the integer
// path where that does not apply), never that wide format and never plain
// doubles.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>

#include "arithmetic/extended_precision.h"
#include "arithmetic/x87_extended.h"

namespace quenzar {
namespace {

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

TEST(WebArithmetic, ComputesTheRegimeNotTheWideLongDouble) {
  static_assert(!QUENZAR_HAS_X87, "no x87 unit here: the reference must not be built");
  EXPECT_EQ(113, LDBL_MANT_DIG);
  // 500 / 8040.5 rounded to a 64-bit significand lands on the midpoint of
  // two doubles and is stored by ties-to-even: the regime's answer. Plain
  // double division, and division in the 128-bit format, give the other
  // neighbour.
  const double regime = extended::quotient(500.0, 8040.5);
  volatile long double wide = 500.0L;
  const double throughWide = static_cast<double>(wide / 8040.5L);
  volatile double plain = 500.0;
  EXPECT_EQ(bits(0.062185187488340274), bits(regime));
  EXPECT_NE(bits(regime), bits(throughWide));
  EXPECT_NE(bits(regime), bits(plain / 8040.5));
  // Both of the build's paths agree on it.
  EXPECT_EQ(bits(regime), bits(extended::integer::quotient(500.0, 8040.5)));
}

}  // namespace
}  // namespace quenzar
