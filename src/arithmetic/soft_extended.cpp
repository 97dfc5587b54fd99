// The arithmetic regime with integers only. Every operation forms its exact
// result as a 128-bit integer times a power of two (plus a sticky bit for
// what lies below it), then rounds once: to a 64-bit significand within the
// extended exponent range for an operation, to 53 bits within the double
// range for a store. One rounding routine serves both.

#include <bit>
#include <cstdint>
#include <utility>

#include "arithmetic/soft_extended.h"
#include "arithmetic/wide_integer.h"

namespace quenzar::extended {
namespace {

using Kind = Unstored::Kind;
using wide::U128;

constexpr std::uint64_t kTopBit = 1ULL << 63;
constexpr std::uint64_t kQuietBit = 1ULL << 62;
// The default not-a-number of an invalid operation: negative, quiet, no
// payload. Stored, it is the double 0xFFF8000000000000.
constexpr Unstored kDefaultNaN{Kind::notANumber, true, kMaxExponent + 1, kTopBit | kQuietBit};

// Bit layout of a double.
constexpr int kDoubleFractionBits = 52;
constexpr std::uint64_t kDoubleFractionMask = (1ULL << kDoubleFractionBits) - 1;
constexpr int kDoubleExponentBias = 1023;
constexpr std::int32_t kDoubleMinExponent = -1022;
constexpr std::int32_t kDoubleMaxExponent = 1023;
constexpr std::uint64_t kDoubleSignBit = 1ULL << 63;
constexpr std::uint64_t kDoubleExponentMask = 0x7FFULL << kDoubleFractionBits;

Unstored zero(bool negative) { return {Kind::zero, negative, 0, 0}; }
Unstored infinity(bool negative) { return {Kind::infinity, negative, kMaxExponent + 1, kTopBit}; }

// A value rounded to `precision` bits: value = kept x 2^unitExponent, with
// kept < 2^precision.
struct Rounded {
  std::uint64_t kept = 0;
  std::int32_t unitExponent = 0;
};

// Rounds (m + sticky) x 2^e, m nonzero, to `precision` bits, to nearest with
// ties to even. Below 2^minExponent the precision shrinks so that the last
// kept bit stays at 2^(minExponent - precision + 1): gradual underflow.
// "sticky" stands for nonzero bits below m's last bit.
Rounded roundExact(U128 m, std::int32_t e, bool sticky, int precision, std::int32_t minExponent) {
  const int length = wide::bitLength(m);
  m = wide::shiftLeft(m, 128 - length);  // top bit at 127
  const std::int32_t lead = e + length - 1;  // value in [2^lead, 2^(lead + 1))
  int keep = precision;
  if (lead < minExponent) {
    const std::int64_t shortfall = std::int64_t{minExponent} - lead;
    keep = shortfall >= precision + 1 ? -1 : precision - static_cast<int>(shortfall);
  }
  if (keep < 0) return {0, minExponent - precision + 1};  // below half the last place

  std::uint64_t kept = 0;
  bool roundBit = false;
  bool rest = sticky;
  if (keep == 0) {
    roundBit = true;  // the top bit of m
    rest = rest || (m.hi << 1) != 0 || m.lo != 0;
  } else if (keep == 64) {
    kept = m.hi;
    roundBit = (m.lo >> 63) != 0;
    rest = rest || (m.lo << 1) != 0;
  } else {
    kept = m.hi >> (64 - keep);
    roundBit = ((m.hi >> (63 - keep)) & 1) != 0;
    rest = rest || (m.hi & ((1ULL << (63 - keep)) - 1)) != 0 || m.lo != 0;
  }
  Rounded r{kept, lead - keep + 1};
  if (roundBit && (rest || (kept & 1) != 0)) {
    // A carry out of the kept bits leaves a power of two: one bit fewer,
    // one place higher.
    if (keep == 64 && kept == ~0ULL) {
      r.kept = kTopBit;
      ++r.unitExponent;
    } else {
      ++r.kept;
      if (keep > 0 && keep < 64 && r.kept == (1ULL << keep)) {
        r.kept >>= 1;
        ++r.unitExponent;
      }
    }
  }
  return r;
}

// The exact result (m + sticky) x 2^e, rounded to 64 bits in the extended range.
Unstored toExtended(bool negative, U128 m, std::int32_t e, bool sticky) {
  const Rounded r = roundExact(m, e, sticky, 64, kMinExponent);
  if (r.kept == 0) return zero(negative);
  const int length = 64 - std::countl_zero(r.kept);
  const std::int32_t lead = r.unitExponent + length - 1;
  if (lead > kMaxExponent) return infinity(negative);
  if (lead >= kMinExponent) return {Kind::finite, negative, lead, r.kept << (64 - length)};
  // Subnormal in the extended format: the exponent stays at its minimum.
  return {Kind::finite, negative, kMinExponent, r.kept << (r.unitExponent - (kMinExponent - 63))};
}

// Brings a finite significand's top bit to bit 63, letting the exponent go
// below the extended range; exact.
Unstored normalised(Unstored x) {
  const int shift = std::countl_zero(x.significand);
  x.significand <<= shift;
  x.exponent -= shift;
  return x;
}

// The not-a-number that an operation on a and b passes on: the larger
// significand, the positive one when the significands are equal.
Unstored propagatedNaN(Unstored a, Unstored b) {
  if (!isNaN(b)) return a;
  if (!isNaN(a)) return b;
  if (a.significand != b.significand) return a.significand > b.significand ? a : b;
  return a.negative ? b : a;
}

// |a| < |b| for finite nonzero values: with the exponent stuck at its minimum
// below the normal range, (exponent, significand) orders the magnitudes.
bool smallerMagnitude(Unstored a, Unstored b) {
  return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

// a + b for finite nonzero a and b.
Unstored addFinite(Unstored a, Unstored b) {
  if (smallerMagnitude(a, b)) std::swap(a, b);
  // The larger one at bits 126..63, leaving room for a carry; the smaller
  // shifted down by the exponent difference, what falls off kept as sticky.
  const U128 big{a.significand >> 1, a.significand << 63};
  bool sticky = false;
  const std::int64_t distance = std::int64_t{a.exponent} - b.exponent;
  const U128 small = wide::shiftRight(U128{b.significand >> 1, b.significand << 63},
                                      distance > 200 ? 200 : static_cast<int>(distance), &sticky);
  const std::int32_t e = a.exponent - 126;
  if (a.negative == b.negative) return toExtended(a.negative, wide::add(big, small), e, sticky);
  U128 m = wide::subtract(big, small);
  // Bits lost from the subtrahend: the exact difference lies strictly
  // between m - 1 and m, so take m - 1 and keep the sticky bit.
  if (sticky) m = wide::subtract(m, U128{0, 1});
  if (wide::isZero(m)) return zero(false);  // x - x is +0 when rounding to nearest
  return toExtended(a.negative, m, e, sticky);
}

Unstored multiplyFinite(Unstored a, Unstored b) {
  const bool negative = a.negative != b.negative;
  const U128 m = wide::multiply(a.significand, b.significand);
  return toExtended(negative, m, a.exponent + b.exponent - 126, false);
}

Unstored divideFinite(Unstored a, Unstored b) {
  const bool negative = a.negative != b.negative;
  a = normalised(a);
  b = normalised(b);
  // Dividend a x 2^64, or a x 2^63 when a >= b, so that the quotient has
  // exactly 64 bits (top bit set) and the high half stays below the divisor.
  const bool shifted = a.significand >= b.significand;
  const U128 n = shifted ? U128{a.significand >> 1, a.significand << 63} : U128{a.significand, 0};
  const wide::QuotientRemainder qr = wide::divide(n, b.significand);
  // The remainder as 64 more bits: the first says whether it is at least
  // half the divisor, the rest whether anything is left besides.
  const std::uint64_t r = qr.remainder;
  const std::uint64_t complement = b.significand - r;  // r >= d / 2 when r >= d - r
  std::uint64_t fraction = 0;
  if (r != 0) fraction = r >= complement ? (kTopBit | (r != complement ? 1U : 0U)) : 1U;
  const std::int32_t e = a.exponent - b.exponent - (shifted ? 63 : 64) - 64;
  return toExtended(negative, U128{qr.quotient, fraction}, e, false);
}

}  // namespace

Unstored widen(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const bool negative = (bits & kDoubleSignBit) != 0;
  const auto biased = static_cast<std::int32_t>((bits & kDoubleExponentMask) >> kDoubleFractionBits);
  const std::uint64_t fraction = bits & kDoubleFractionMask;
  if (biased == 0x7FF) {
    if (fraction == 0) return infinity(negative);
    return {Kind::notANumber, negative, kMaxExponent + 1, kTopBit | kQuietBit | (fraction << 11)};
  }
  if (biased == 0) {
    if (fraction == 0) return zero(negative);
    // Subnormal double: a normal extended value.
    const int shift = std::countl_zero(fraction);
    return {Kind::finite, negative, kDoubleMinExponent - (shift - 11), fraction << shift};
  }
  return {Kind::finite, negative, biased - kDoubleExponentBias, kTopBit | (fraction << 11)};
}

Unstored add(Unstored a, Unstored b) {
  if (isNaN(a) || isNaN(b)) return propagatedNaN(a, b);
  if (a.kind == Kind::infinity || b.kind == Kind::infinity) {
    if (a.kind == Kind::infinity && b.kind == Kind::infinity && a.negative != b.negative) {
      return kDefaultNaN;
    }
    return a.kind == Kind::infinity ? a : b;
  }
  if (a.kind == Kind::zero && b.kind == Kind::zero) return zero(a.negative && b.negative);
  if (a.kind == Kind::zero) return b;
  if (b.kind == Kind::zero) return a;
  return addFinite(a, b);
}

Unstored subtract(Unstored a, Unstored b) {
  if (isNaN(a) || isNaN(b)) return propagatedNaN(a, b);
  b.negative = !b.negative;
  return add(a, b);
}

Unstored multiply(Unstored a, Unstored b) {
  if (isNaN(a) || isNaN(b)) return propagatedNaN(a, b);
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::infinity || b.kind == Kind::infinity) {
    if (a.kind == Kind::zero || b.kind == Kind::zero) return kDefaultNaN;
    return infinity(negative);
  }
  if (a.kind == Kind::zero || b.kind == Kind::zero) return zero(negative);
  return multiplyFinite(a, b);
}

Unstored divide(Unstored a, Unstored b) {
  if (isNaN(a) || isNaN(b)) return propagatedNaN(a, b);
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::infinity) return b.kind == Kind::infinity ? kDefaultNaN : infinity(negative);
  if (b.kind == Kind::infinity) return zero(negative);
  if (b.kind == Kind::zero) return a.kind == Kind::zero ? kDefaultNaN : infinity(negative);
  if (a.kind == Kind::zero) return zero(negative);
  return divideFinite(a, b);
}

Unstored wholePart(Unstored x) {
  if (x.kind != Kind::finite) return x;
  if (x.exponent < 0) return zero(x.negative);
  if (x.exponent >= 63) return x;  // no bits below the point
  const std::uint64_t mask = ~0ULL << (63 - x.exponent);
  x.significand &= mask;
  return x;
}

double store(Unstored x) {
  const std::uint64_t sign = x.negative ? kDoubleSignBit : 0;
  switch (x.kind) {
    case Kind::zero:
      return std::bit_cast<double>(sign);
    case Kind::infinity:
      return std::bit_cast<double>(sign | kDoubleExponentMask);
    case Kind::notANumber:
      // The significand below the integer bit, cut to the double's 52 bits.
      return std::bit_cast<double>(sign | kDoubleExponentMask |
                                   ((x.significand >> 11) & kDoubleFractionMask));
    case Kind::finite:
      break;
  }
  const Rounded r = roundExact(U128{0, x.significand}, x.exponent - 63, false, 53, kDoubleMinExponent);
  if (r.kept == 0) return std::bit_cast<double>(sign);
  const int length = 64 - std::countl_zero(r.kept);
  const std::int32_t lead = r.unitExponent + length - 1;
  if (lead > kDoubleMaxExponent) return std::bit_cast<double>(sign | kDoubleExponentMask);
  if (lead < kDoubleMinExponent) {
    // Subnormal: the fraction counts units of 2^-1074. A carry may have
    // moved the kept bits one place up.
    const int unitsShift = r.unitExponent - (kDoubleMinExponent - kDoubleFractionBits);
    return std::bit_cast<double>(sign | (r.kept << unitsShift));
  }
  const std::uint64_t fraction = (r.kept << (53 - length)) & kDoubleFractionMask;
  const auto biased = static_cast<std::uint64_t>(lead + kDoubleExponentBias);
  return std::bit_cast<double>(sign | (biased << kDoubleFractionBits) | fraction);
}

namespace {

// -1, 0 or 1 for x against y, neither a not-a-number.
int compareOrdered(Unstored x, Unstored y) {
  auto rank = [](Unstored v) {
    // Infinities beyond every finite value, zeros of either sign equal.
    return v.kind == Kind::zero ? 0 : (v.kind == Kind::infinity ? 2 : 1);
  };
  const int sx = x.kind == Kind::zero ? 0 : (x.negative ? -1 : 1);
  const int sy = y.kind == Kind::zero ? 0 : (y.negative ? -1 : 1);
  if (sx != sy) return sx < sy ? -1 : 1;
  if (sx == 0) return 0;
  int magnitude = 0;  // |x| against |y|
  if (rank(x) != rank(y)) {
    magnitude = rank(x) < rank(y) ? -1 : 1;
  } else if (x.kind == Kind::finite) {
    magnitude = smallerMagnitude(x, y) ? -1 : (smallerMagnitude(y, x) ? 1 : 0);
  }
  return sx < 0 ? -magnitude : magnitude;
}

}  // namespace

bool isGreater(Unstored x, double limit) {
  const Unstored y = widen(limit);
  return !isNaN(x) && !isNaN(y) && compareOrdered(x, y) > 0;
}

bool isLess(Unstored x, double limit) {
  const Unstored y = widen(limit);
  return !isNaN(x) && !isNaN(y) && compareOrdered(x, y) < 0;
}

Unstored unstoredDifference(double a, double b) { return subtract(widen(a), widen(b)); }

namespace integer {

double sum(double a, double b) { return store(add(widen(a), widen(b))); }
double difference(double a, double b) { return store(subtract(widen(a), widen(b))); }
double product(double a, double b) { return store(multiply(widen(a), widen(b))); }
double quotient(double a, double b) { return store(divide(widen(a), widen(b))); }

bool isDifferenceAbove(double a, double b, double limit) {
  return isGreater(unstoredDifference(a, b), limit);
}

bool isDifferenceAtLeast(double a, double b, double limit) {
  const Unstored d = unstoredDifference(a, b);
  return !isNaN(d) && limit == limit && !isLess(d, limit);
}

}  // namespace integer

}  // namespace quenzar::extended
