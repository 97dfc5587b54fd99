#pragma once
// The arithmetic regime at the speed of plain double arithmetic, bit for bit
// the same as the integer path (soft_extended.h).
//
// The hardware gives q, the exact result x rounded once to 53 bits, and an
// error-free transformation gives the exact rest e = x - q: TwoSum for a sum,
// the two-product (a fused multiply-add, or Dekker's split where there is
// none) for a product, the remainder a - q*b for a quotient. The regime
// rounds x to 64 bits first and then to 53. That differs from q only when
// the 64-bit rounding lands exactly on the midpoint m between q and its
// neighbour on e's side; the second rounding then breaks the tie to the even
// one of the two, which is the neighbour when q is odd. With h half a unit
// in q's last place, m = q +- h, and half a 64-bit unit at m is h * 2^-11.
// A 64-bit tie at m goes to m, whose 64-bit significand ends in eleven
// zeros and is therefore even. Hence
//
//   RN53(RN64(x)) != q  exactly when  q is odd and  h - |e| <= h * 2^-11,
//
// and the result is then q's neighbour on e's side. A power of two is even
// and never moves, so the halved spacing below one never enters; for an odd
// q the spacing is the same on both sides.
//
// Operands and results outside a comfortable normal range (zeros,
// subnormals, infinities, not-a-number, overflow, anything near either end
// of the double range) go to the integer path: there an error term may not
// be exact, and the special values follow the extended format's own rules.
//
// What the path relies on, each guarded:
// - rounding to nearest: the process sets it at start-up and nothing
//   changes it (setFloatingPointState);
// - double expressions evaluated as doubles (FLT_EVAL_METHOD 0); where they
//   are not, as on the x87 unit of a 32-bit x86 build, kUsable is false and
//   the program takes the integer path;
// - no fast-math: refused below;
// - no contraction of a*b - c into one fused operation, which would break
//   Dekker's split: the build passes -ffp-contract=off, compilers that honour
//   the standard pragma get it here too, and contractionIsOff() lets a test
//   check that the code as compiled keeps every product rounded.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "arithmetic/soft_extended.h"

#if defined(__FAST_MATH__)
#error "the arithmetic regime needs IEEE-754 double arithmetic: build without -ffast-math"
#endif

#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace quenzar::extended::fast {

#if FLT_EVAL_METHOD == 0
inline constexpr bool kUsable = true;
#else
inline constexpr bool kUsable = false;
#endif

// A fused multiply-add instruction: always on 64-bit ARM; on x86-64 only in
// builds for processors that have one. Elsewhere std::fma would be a slow
// library call, and Dekker's split does the same work in plain operations.
#if defined(__FMA__) || defined(__ARM_FEATURE_FMA)
inline constexpr bool kFusedMultiplyAdd = true;
#else
inline constexpr bool kFusedMultiplyAdd = false;
#endif

namespace detail {

constexpr std::uint64_t kExponentMask = 0x7FF0'0000'0000'0000;
constexpr std::uint64_t kFractionMask = 0x000F'FFFF'FFFF'FFFF;
constexpr int kFractionBits = 52;

inline std::uint64_t bitsOf(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

inline double fromBits(std::uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

// 2^(E - k) for a normal x in [2^E, 2^(E+1)), by its exponent field alone;
// the caller keeps E - k inside the normal range.
inline double powerBelow(std::uint64_t bits, int k) {
  return fromBits((bits & kExponentMask) - (std::uint64_t(k) << kFractionBits));
}

// |x| in [2^-450, 2^450], false for not-a-number. For two such operands a
// product or quotient and every partial term below stay normal doubles: the
// error of a product, a multiple of 2^(Ea + Eb - 104), is at least 2^-1004,
// Dekker's split (x times 2^27 + 1) cannot overflow, and half a unit of the
// result, 2^(Eq - 53), is normal.
inline bool isMidRange(double x) {
  const double m = std::fabs(x);
  return m >= 0x1p-450 && m <= 0x1p450;
}

// The operands of a sum may be as small as they like (TwoSum is exact for
// any finite operands that cannot overflow), but the sum itself must be
// normal with room for half a unit below it.
inline bool isSumInRange(double a, double b, double s) {
  return std::fabs(a) <= 0x1p900 && std::fabs(b) <= 0x1p900 && std::fabs(s) >= 0x1p-900;
}

// a + b - s exactly, for s = a + b rounded (Knuth's TwoSum: no ordering of
// the operands needed).
inline double sumError(double a, double b, double s) {
  const double bPart = s - a;
  const double aPart = s - bPart;
  return (a - aPart) + (b - bPart);
}

// x = hi + lo with hi holding the top 26 bits (Veltkamp's split by
// 2^27 + 1); both halves multiply exactly with another half.
struct Halves {
  double hi, lo;
};
inline Halves split(double x) {
  constexpr double kSplitter = 0x1p27 + 1.0;
  const double t = kSplitter * x;
  const double hi = t - (t - x);
  return {hi, x - hi};
}

// a * b - p exactly, for p = a * b rounded.
inline double productError(double a, double b, double p) {
  if constexpr (kFusedMultiplyAdd) {
    return std::fma(a, b, -p);
  } else {
    // Dekker's two-product: each partial product of halves is exact, and
    // each difference below removes exactly what p already holds.
    const Halves x = split(a), y = split(b);
    return x.lo * y.lo - (((p - x.hi * y.hi) - x.lo * y.hi) - x.hi * y.lo);
  }
}

// a - q * b exactly, for q = a / b rounded (the remainder of a correctly
// rounded quotient is a double).
inline double quotientRemainder(double a, double b, double q) {
  if constexpr (kFusedMultiplyAdd) {
    return std::fma(-q, b, a);
  } else {
    // q * b = p + pe exactly; p lies within a factor of two of a, so a - p
    // is exact, and so is the final difference, whose value is a double.
    const double p = q * b;
    const double pe = productError(q, b, p);
    return (a - p) - pe;
  }
}

// q's neighbour one unit away from zero (away) or toward it; q is normal
// and odd, so the step never leaves the finite doubles.
inline double neighbour(std::uint64_t bits, bool away) {
  return fromBits(away ? bits + 1 : bits - 1);
}

// The stored result for the exact x = q + e, q = x rounded once.
inline double roundedTwice(double q, double e) {
  const std::uint64_t bits = bitsOf(q);
  if ((bits & 1) == 0) return q;
  const double half = powerBelow(bits, 53);  // h, half a unit of q
  // h - |e| <= h * 2^-11, written as |e| >= h * (1 - 2^-11), a product that
  // is exact (h is a power of two).
  if (std::fabs(e) < half * (1.0 - 0x1p-11)) return q;
  return neighbour(bits, (e > 0) == (q > 0));
}

// Half a 64-bit unit next to the limit L, on the side of larger values
// (upward) or smaller ones; L is normal. Below a power of two the units are
// half as large.
inline double halfUnit64Upward(double limit) {
  const std::uint64_t bits = bitsOf(limit);
  const bool powerOfTwo = (bits & kFractionMask) == 0;
  return powerBelow(bits, limit < 0 && powerOfTwo ? 65 : 64);
}
inline double halfUnit64Downward(double limit) {
  const std::uint64_t bits = bitsOf(limit);
  const bool powerOfTwo = (bits & kFractionMask) == 0;
  return powerBelow(bits, limit > 0 && powerOfTwo ? 65 : 64);
}

}  // namespace detail

// a op b with a 64-bit significand, then stored: the same bits as the
// integer path's functions of the same names, for every operand.
inline double sum(double a, double b) {
  const double s = a + b;
  if (!detail::isSumInRange(a, b, s)) return integer::sum(a, b);
  return detail::roundedTwice(s, detail::sumError(a, b, s));
}

inline double difference(double a, double b) {
  const double s = a - b;
  if (!detail::isSumInRange(a, b, s)) return integer::difference(a, b);
  return detail::roundedTwice(s, detail::sumError(a, -b, s));
}

inline double product(double a, double b) {
  if (!detail::isMidRange(a) || !detail::isMidRange(b)) return integer::product(a, b);
  const double p = a * b;
  return detail::roundedTwice(p, detail::productError(a, b, p));
}

inline double quotient(double a, double b) {
  if (!detail::isMidRange(a) || !detail::isMidRange(b)) return integer::quotient(a, b);
  const double q = a / b;
  const std::uint64_t bits = detail::bitsOf(q);
  if ((bits & 1) == 0) return q;
  // e = r / b. The test h - |e| <= h * 2^-11, times |b|: t - |r| <= t * 2^-11
  // with t = |b| * h, exact since h is a power of two. |r| <= t; where
  // |r| >= t / 2 the difference is exact (Sterbenz), and below that it is
  // at least t / 2, far above the bound, either way decided right.
  const double r = detail::quotientRemainder(a, b, q);
  const double t = std::fabs(b) * detail::powerBelow(bits, 53);
  if (t - std::fabs(r) > t * 0x1p-11) return q;
  return detail::neighbour(bits, ((r > 0) == (b > 0)) == (q > 0));
}

// a - b at 64-bit precision against a limit, never stored; false when the
// difference or the limit is not a number.
//
// With s = a - b rounded once and e its TwoSum rest: where s differs from
// the limit, the 64-bit difference lies on the same side (a midpoint of two
// doubles is a 64-bit value, so the 64-bit rounding cannot cross it). Where
// s equals the limit, the 64-bit difference moves off it only when |e| is
// more than half a 64-bit unit on that side; a tie stays on the limit, whose
// 64-bit significand is even.
inline bool isDifferenceAbove(double a, double b, double limit) {
  const double s = a - b;
  if (s != limit) return s > limit;
  if (!detail::isMidRange(limit)) return integer::isDifferenceAbove(a, b, limit);
  return detail::sumError(a, -b, s) > detail::halfUnit64Upward(limit);
}

inline bool isDifferenceAtLeast(double a, double b, double limit) {
  const double s = a - b;
  if (s != limit) return s > limit;
  if (!detail::isMidRange(limit)) return integer::isDifferenceAtLeast(a, b, limit);
  return detail::sumError(a, -b, s) >= -detail::halfUnit64Downward(limit);
}

// True when a * b - c is computed as written in code compiled with these
// flags: the product rounded, then the difference. Were it fused into one
// operation, (1 + 2^-30)^2 - (1 + 2^-29) would give 2^-60 instead of 0.
inline bool contractionIsOff() {
  volatile double one = 1.0;  // not known to the compiler, so computed at run time
  const double x = one + 0x1p-30;
  const double c = one + 0x1p-29;
  return x * x - c == 0.0;
}

}  // namespace quenzar::extended::fast
