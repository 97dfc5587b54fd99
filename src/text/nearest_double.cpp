// The exact value is a quotient of two integers times a power of two:
// digits x 5^e / 1 for e >= 0, digits / 5^-e otherwise, times 2^e. The
// integers are scaled so that the quotient has 55 or 56 bits; its bits and
// whether anything remains decide the rounding without any approximation.

#include "text/nearest_double.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace quenzar {
namespace {

static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<double>::digits == 53,
              "the rounding below builds IEEE-754 doubles");

// A natural number in base 2^32, least significant limb first, no zero
// limbs at the top.
class Natural {
 public:
  static Natural fromDigits(std::string_view digits) {
    Natural n;
    for (char c : digits) n.multiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
    return n;
  }
  static Natural one() {
    Natural n;
    n.limbs_.push_back(1);
    return n;
  }

  void multiplyAdd(std::uint32_t factor, std::uint32_t term) {
    std::uint64_t carry = term;
    for (auto& limb : limbs_) {
      const std::uint64_t x = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(x);
      carry = x >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  void multiplyByPowerOfFive(std::int64_t count) {
    constexpr std::uint32_t kFiveTo13 = 1'220'703'125;  // the largest power of 5 in 32 bits
    for (; count >= 13; count -= 13) multiplyAdd(kFiveTo13, 0);
    std::uint32_t rest = 1;
    for (; count > 0; --count) rest *= 5;
    multiplyAdd(rest, 0);
  }

  void shiftLeft(std::int64_t bits) {
    if (limbs_.empty() || bits == 0) return;
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = static_cast<int>(bits % 32);
    if (part != 0) {
      std::uint32_t carry = 0;
      for (auto& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - part);
        limb = (limb << part) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
  }

  // By one bit; the bit shifted out is dropped.
  void halve() {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      limbs_[i] >>= 1;
      if (i + 1 < limbs_.size()) limbs_[i] |= limbs_[i + 1] << 31;
    }
    trim();
  }

  // *this - other, for *this >= other.
  void subtract(const Natural& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t x = std::int64_t{limbs_[i]} - borrow - (i < other.limbs_.size() ? other.limbs_[i] : 0);
      borrow = x < 0 ? 1 : 0;
      if (x < 0) x += std::int64_t{1} << 32;
      limbs_[i] = static_cast<std::uint32_t>(x);
    }
    trim();
  }

  std::int64_t bitLength() const {
    if (limbs_.empty()) return 0;
    return static_cast<std::int64_t>(limbs_.size()) * 32 - std::countl_zero(limbs_.back());
  }
  bool isZero() const { return limbs_.empty(); }

  friend bool operator>=(const Natural& a, const Natural& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() > b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] > b.limbs_[i];
    }
    return true;
  }

 private:
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<std::uint32_t> limbs_;
};

// Bits of the quotient: 2^54 <= q < 2^56 after the scaling below.
constexpr int kQuotientBits = 56;

}  // namespace

double nearestDouble(std::string_view digits, std::int64_t exponent) {
  const auto count = static_cast<std::int64_t>(digits.size());
  // value < 10^(count + exponent) and >= 10^(count + exponent - 1).
  if (count + exponent - 1 >= 309) return std::numeric_limits<double>::infinity();  // above the largest double
  if (count + exponent <= -325) return 0.0;  // below half the smallest subnormal (about 2.5e-324)

  Natural numerator = Natural::fromDigits(digits);
  Natural denominator = Natural::one();
  if (exponent >= 0) {
    numerator.multiplyByPowerOfFive(exponent);
  } else {
    denominator.multiplyByPowerOfFive(-exponent);
  }
  // numerator / denominator lies in (2^(k-1), 2^(k+1)) for k the difference
  // of their lengths; scale it to (2^54, 2^56).
  const std::int64_t scale = kQuotientBits - 1 - (numerator.bitLength() - denominator.bitLength());
  if (scale >= 0) {
    numerator.shiftLeft(scale);
  } else {
    denominator.shiftLeft(-scale);
  }
  // Long division, one quotient bit at a time from bit 56 down.
  denominator.shiftLeft(kQuotientBits);
  std::uint64_t quotient = 0;
  for (int bit = kQuotientBits; bit >= 0; --bit) {
    quotient <<= 1;
    if (numerator >= denominator) {
      numerator.subtract(denominator);
      quotient |= 1;
    }
    if (bit > 0) denominator.halve();
  }
  const bool remainder = !numerator.isZero();

  // value = (quotient + a nonzero remainder's fraction) x 2^unit.
  const std::int64_t unit = exponent - scale;
  const int length = 64 - std::countl_zero(quotient);
  const std::int64_t lead = unit + length - 1;
  if (lead > 1023) return std::numeric_limits<double>::infinity();
  // Bits kept: 53, fewer below the normal range (the last place of a
  // subnormal is 2^-1074).
  const std::int64_t kept = lead >= -1022 ? 53 : 53 - (-1022 - lead);
  const std::int64_t dropped = length - kept;  // at least 2
  if (dropped > length) return 0.0;  // below half the smallest subnormal
  std::uint64_t significand = dropped >= 64 ? 0 : quotient >> dropped;
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  const std::uint64_t below = quotient & ((half << 1) - 1);
  // Above the midpoint goes up; exactly on it stays, toward zero.
  if (below > half || (below == half && remainder)) ++significand;
  return std::ldexp(static_cast<double>(significand), static_cast<int>(unit + dropped));
}

}  // namespace quenzar
