#pragma once
// The arithmetic regime computed with integers only (soft_extended.cpp): the
// reference for every operand, and the fallback of the hardware path for
// operands outside its range. The digits are the same on every processor
// and compiler: the exponent range, the infinities and the not-a-number
// values are those of the 80-bit extended format that first defined the
// regime.

#include <cfloat>
#include <cstdint>
#include <limits>

namespace quenzar::extended {

static_assert(std::numeric_limits<double>::digits == 53 && std::numeric_limits<double>::is_iec559,
              "stored results are IEEE-754 doubles");
static_assert(FLT_EVAL_METHOD == 0 || FLT_EVAL_METHOD == 2,
              "double expressions must not be evaluated in an unexpected format");

// A result with a 64-bit significand, before it is stored.
//
// value = significand x 2^(exponent - 63). A finite value has the top bit of
// its significand set, except below the smallest normal exponent, where the
// exponent stays at kMinExponent and the significand has leading zeros. A
// not-a-number keeps its significand (top two bits set: a quiet one) and sign.
struct Unstored {
  enum class Kind : std::uint8_t { zero, finite, infinity, notANumber };
  Kind kind = Kind::zero;
  bool negative = false;
  std::int32_t exponent = 0;
  std::uint64_t significand = 0;
};

// The exponent range of the 80-bit extended format.
inline constexpr std::int32_t kMinExponent = -16382;
inline constexpr std::int32_t kMaxExponent = 16383;

// A double as an extended value: exact. A signalling not-a-number becomes
// its quiet form, as loading it into the extended format does.
Unstored widen(double x);

// Each gives the exact result rounded to a 64-bit significand. An invalid
// operation (0 x inf, inf - inf, 0 / 0, inf / inf) gives the default
// not-a-number, which stores as the double 0xFFF8000000000000; an operand
// that is not a number is passed on, the one with the larger significand
// when both are (the positive one when the significands are equal).
Unstored add(Unstored a, Unstored b);
Unstored subtract(Unstored a, Unstored b);
Unstored multiply(Unstored a, Unstored b);
Unstored divide(Unstored a, Unstored b);

// The whole part, toward zero; infinities and not-a-number unchanged.
Unstored wholePart(Unstored x);

// Rounds to the double that is stored: to nearest, ties to even, subnormal
// and infinite results as IEEE-754 gives them.
double store(Unstored x);

// x > limit and x < limit, compared exactly at 64-bit precision; false when
// x is not a number.
bool isGreater(Unstored x, double limit);
bool isLess(Unstored x, double limit);
inline bool isNaN(Unstored x) { return x.kind == Unstored::Kind::notANumber; }

// a - b kept at 64-bit precision, for comparisons only.
Unstored unstoredDifference(double a, double b);

// The stored operations and the comparisons of an unstored difference, all
// with integers: a op b with a 64-bit significand, then stored.
namespace integer {
double sum(double a, double b);
double difference(double a, double b);
double product(double a, double b);
double quotient(double a, double b);
// a - b at 64-bit precision > limit, and >= limit; false when it is not a
// number.
bool isDifferenceAbove(double a, double b, double limit);
bool isDifferenceAtLeast(double a, double b, double limit);
}  // namespace integer

}  // namespace quenzar::extended
