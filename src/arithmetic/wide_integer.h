#pragma once
// 128-bit unsigned arithmetic in two 64-bit halves, for the integer
// implementation of the arithmetic regime. Two products and one quotient are
// all it needs: a 64 x 64-bit product, and a 128-bit dividend divided by a
// 64-bit divisor whose quotient fits in 64 bits.
//
// Where the compiler has a 128-bit integer type the product and quotient use
// it; the halves-only versions are always compiled too, so that tests can
// hold them against each other on any compiler that has both.

#include <bit>
#include <cstdint>

namespace quenzar::wide {

struct U128 {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
};

inline bool operator==(U128 a, U128 b) { return a.hi == b.hi && a.lo == b.lo; }
inline bool isZero(U128 a) { return (a.hi | a.lo) == 0; }

// Number of significant bits, 0 for zero.
inline int bitLength(U128 a) {
  return a.hi != 0 ? 128 - std::countl_zero(a.hi) : 64 - std::countl_zero(a.lo);
}

inline U128 add(U128 a, U128 b) {
  const std::uint64_t lo = a.lo + b.lo;
  return {a.hi + b.hi + (lo < a.lo ? 1U : 0U), lo};
}

// a - b for a >= b.
inline U128 subtract(U128 a, U128 b) {
  return {a.hi - b.hi - (a.lo < b.lo ? 1U : 0U), a.lo - b.lo};
}

// 0 <= n < 128.
inline U128 shiftLeft(U128 a, int n) {
  if (n == 0) return a;
  if (n >= 64) return {a.lo << (n - 64), 0};
  return {(a.hi << n) | (a.lo >> (64 - n)), a.lo << n};
}

// a >> n for any n >= 0; *lost is set when a one bit is shifted out.
inline U128 shiftRight(U128 a, int n, bool* lost) {
  if (n == 0) return a;
  if (n >= 128) {
    *lost = *lost || !isZero(a);
    return {};
  }
  if (n >= 64) {
    const std::uint64_t outLo = a.lo;
    const std::uint64_t outHi = n == 64 ? 0 : a.hi << (128 - n);
    *lost = *lost || outLo != 0 || outHi != 0;
    return {0, a.hi >> (n - 64)};
  }
  *lost = *lost || (a.lo << (64 - n)) != 0;
  return {a.hi >> n, (a.lo >> n) | (a.hi << (64 - n))};
}

// Full product by 32-bit pieces.
inline U128 multiplyByHalves(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t aLo = a & 0xFFFF'FFFFU, aHi = a >> 32;
  const std::uint64_t bLo = b & 0xFFFF'FFFFU, bHi = b >> 32;
  const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
  const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFF'FFFFU) + (hl & 0xFFFF'FFFFU);
  return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFF'FFFFU)};
}

struct QuotientRemainder {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

// n / d with n.hi < d, so that the quotient fits in 64 bits: long division in
// base 2^32 with the divisor normalised (top bit set), each quotient digit
// estimated from the top two digits and corrected at most twice.
inline QuotientRemainder divideByHalves(U128 n, std::uint64_t d) {
  constexpr std::uint64_t kBase = 1ULL << 32;
  const int s = std::countl_zero(d);
  d <<= s;
  const std::uint64_t dHi = d >> 32, dLo = d & 0xFFFF'FFFFU;
  const std::uint64_t top = s == 0 ? n.hi : (n.hi << s) | (n.lo >> (64 - s));
  const std::uint64_t low = n.lo << s;
  const std::uint64_t low1 = low >> 32, low0 = low & 0xFFFF'FFFFU;

  auto digit = [&](std::uint64_t upper, std::uint64_t next) {
    // One quotient digit of (upper * 2^32 + next) / d, upper < d.
    std::uint64_t q = upper / dHi;
    std::uint64_t r = upper - q * dHi;
    while (q >= kBase || q * dLo > ((r << 32) | next)) {
      --q;
      r += dHi;
      if (r >= kBase) break;
    }
    return q;
  };
  const std::uint64_t q1 = digit(top, low1);
  const std::uint64_t rest = ((top << 32) | low1) - q1 * d;  // wraps back into range
  const std::uint64_t q0 = digit(rest, low0);
  const std::uint64_t remainder = ((rest << 32) | low0) - q0 * d;
  return {(q1 << 32) | q0, remainder >> s};
}

#if defined(__SIZEOF_INT128__)
inline constexpr bool kHasBuiltin128 = true;

__extension__ typedef unsigned __int128 Builtin128;

inline U128 multiplyBuiltin(std::uint64_t a, std::uint64_t b) {
  const Builtin128 p = static_cast<Builtin128>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}

inline QuotientRemainder divideBuiltin(U128 n, std::uint64_t d) {
  const Builtin128 x = (static_cast<Builtin128>(n.hi) << 64) | n.lo;
  return {static_cast<std::uint64_t>(x / d), static_cast<std::uint64_t>(x % d)};
}

inline U128 multiply(std::uint64_t a, std::uint64_t b) { return multiplyBuiltin(a, b); }
inline QuotientRemainder divide(U128 n, std::uint64_t d) { return divideBuiltin(n, d); }
#else
inline constexpr bool kHasBuiltin128 = false;

inline U128 multiply(std::uint64_t a, std::uint64_t b) { return multiplyByHalves(a, b); }
inline QuotientRemainder divide(U128 n, std::uint64_t d) { return divideByHalves(n, d); }
#endif

}  // namespace quenzar::wide
