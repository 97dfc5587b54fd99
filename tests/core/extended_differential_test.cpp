// The integer arithmetic held against the x87 unit, which computes the same
// regime in hardware: every 64-bit result and every stored double must agree
// bit for bit. Only where long double is the x87 format.

#include <gtest/gtest.h>

#include "arithmetic/x87_extended.h"

#if QUENZAR_HAS_X87

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "arithmetic/extended_precision.h"
#include "arithmetic/float_environment.h"

namespace quenzar {
namespace {

using extended::Unstored;

// The 80-bit pattern of a value: sign and biased exponent, then the 64-bit
// significand with its explicit integer bit.
struct Bits80 {
  std::uint16_t signExponent;
  std::uint64_t significand;
  bool operator==(const Bits80&) const = default;
};

Bits80 bitsOf(long double x) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &x, sizeof bytes);
  Bits80 b{};
  std::memcpy(&b.significand, bytes, 8);
  std::memcpy(&b.signExponent, bytes + 8, 2);
  return b;
}

Bits80 bitsOf(Unstored x) {
  const std::uint16_t sign = x.negative ? 0x8000 : 0;
  switch (x.kind) {
    case Unstored::Kind::zero:
      return {sign, 0};
    case Unstored::Kind::infinity:
      return {static_cast<std::uint16_t>(sign | 0x7FFF), 1ULL << 63};
    case Unstored::Kind::notANumber:
      return {static_cast<std::uint16_t>(sign | 0x7FFF), x.significand};
    case Unstored::Kind::finite:
      break;
  }
  const bool subnormal = (x.significand >> 63) == 0;
  const auto biased = static_cast<std::uint16_t>(subnormal ? 0 : x.exponent + 16383);
  return {static_cast<std::uint16_t>(sign | biased), x.significand};
}

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
double fromBits(std::uint64_t b) { return std::bit_cast<double>(b); }

::testing::AssertionResult sameResults(char op, double a, double b) {
  const Unstored wa = extended::widen(a), wb = extended::widen(b);
  Unstored soft;
  long double hard = 0;
  switch (op) {
    case '+': soft = extended::add(wa, wb); hard = x87::loaded(a) + x87::loaded(b); break;
    case '-': soft = extended::subtract(wa, wb); hard = x87::loaded(a) - x87::loaded(b); break;
    case '*': soft = extended::multiply(wa, wb); hard = x87::loaded(a) * x87::loaded(b); break;
    default: soft = extended::divide(wa, wb); hard = x87::loaded(a) / x87::loaded(b); break;
  }
  const Bits80 s = bitsOf(soft), h = bitsOf(hard);
  const std::uint64_t storedSoft = bits(extended::store(soft));
  const std::uint64_t storedHard = bits(x87::store(hard));
  if (s == h && storedSoft == storedHard) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << std::hexfloat << a << " " << op << " " << b << std::hex << ": integer "
         << s.signExponent << ":" << s.significand << " stored " << storedSoft << ", x87 "
         << h.signExponent << ":" << h.significand << " stored " << storedHard;
}

// The comparisons of the tolerant tests, on the unstored difference.
::testing::AssertionResult sameComparisons(double a, double b, double limit) {
  const Unstored soft = extended::unstoredDifference(a, b);
  const long double hard = x87::unstoredDifference(a, b);
  const bool softGreater = extended::isGreater(soft, limit), hardGreater = hard > limit;
  const bool softLess = extended::isLess(soft, limit), hardLess = hard < limit;
  if (softGreater == hardGreater && softLess == hardLess) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hexfloat << a << " - " << b << " against " << limit;
}

class Operands {
 public:
  explicit Operands(std::uint64_t seed) : rng_(seed) {}

  // Any bit pattern, with exponents at the ends of the range (subnormals,
  // zeros, infinities, not-a-number) as often as the rest.
  double anyBits() {
    std::uint64_t b = rng_();
    switch (rng_() % 6) {
      case 0: b &= 0x800F'FFFF'FFFF'FFFFULL; break;                        // subnormal or zero
      case 1: b |= 0x7FF0'0000'0000'0000ULL; break;                        // not-a-number
      case 2: b = (b & 0x8000'0000'0000'0000ULL) | 0x7FF0'0000'0000'0000ULL; break;  // infinity
      case 3: b = (b & 0x8000'0000'0000'0000ULL); break;                  // zero
      default: break;
    }
    return fromBits(b);
  }

  // A significand of 1 to 53 random bits, so that exact results are short
  // and land on the rounding midpoints often.
  double shortSignificand(int minExponent, int maxExponent) {
    const int width = 1 + static_cast<int>(rng_() % 53);
    const std::uint64_t m = (rng_() >> (64 - width)) | (1ULL << (width - 1));
    const int e = minExponent + static_cast<int>(rng_() % (maxExponent - minExponent + 1));
    const double v = std::ldexp(static_cast<double>(m), e - width + 1);
    return (rng_() & 1) ? -v : v;
  }

  double crystal() { return std::uniform_real_distribution<double>(0.5, 50.0)(rng_); }
  double timerDifference() { return static_cast<double>(1 + rng_() % 65536); }
  double step() {
    static constexpr double kSteps[] = {0.0001, 0.001, 0.01, 0.1, 0.0005, 0.00001};
    return kSteps[rng_() % 6];
  }
  std::uint64_t next() { return rng_(); }

 private:
  std::mt19937_64 rng_;
};

class IntegerAgainstX87 : public ::testing::Test {
 protected:
  void SetUp() override { setFloatingPointState(); }
};

TEST_F(IntegerAgainstX87, RandomBitPatterns) {
  Operands g(1);
  for (int i = 0; i < 2'000'000; ++i) {
    const double a = g.anyBits(), b = g.anyBits();
    for (char op : {'+', '-', '*', '/'}) ASSERT_TRUE(sameResults(op, a, b));
    ASSERT_TRUE(sameComparisons(a, b, 1e-7));
    ASSERT_TRUE(sameComparisons(a, b, -1e-7));
  }
}

TEST_F(IntegerAgainstX87, TimerArithmeticChains) {
  // The operations of a search and a table, with the operands they meet.
  Operands g(2);
  for (int i = 0; i < 1'000'000; ++i) {
    const double crystal = g.crystal();
    ASSERT_TRUE(sameResults('/', 12.0, crystal));
    const double cycle = extended::quotient(12.0, crystal);
    const double d = g.timerDifference();
    ASSERT_TRUE(sameResults('-', 65536.0, 65536.0 - d));
    ASSERT_TRUE(sameResults('*', d, cycle));
    const double period = extended::product(d, cycle);
    ASSERT_TRUE(sameResults('/', 500.0, period));
    const double output = extended::quotient(500.0, period);
    ASSERT_TRUE(sameComparisons(output, 40.1, 1e-7));
    ASSERT_TRUE(sameComparisons(output, 39.9, -1e-7));
    ASSERT_TRUE(sameResults('+', crystal, g.step()));
  }
}

TEST_F(IntegerAgainstX87, NearHalfwayCases) {
  Operands g(3);
  for (int i = 0; i < 1'000'000; ++i) {
    // Short significands: sums and products whose exact bits end right at
    // or next to the 64th or the 53rd bit, in the normal and subnormal range.
    const int range = (g.next() & 3) == 0 ? 1 : 0;
    const double a = range ? g.shortSignificand(-1074, -900) : g.shortSignificand(-60, 60);
    const double b = range ? g.shortSignificand(-120, 60) : g.shortSignificand(-60, 60);
    for (char op : {'+', '-', '*'}) ASSERT_TRUE(sameResults(op, a, b));
    // A quotient near a midpoint of two doubles: the dividend is the double
    // nearest to (q + half a unit of q's last place) x a short divisor.
    const double q = std::fabs(g.shortSignificand(-30, 30));
    const double halfUnit = (std::nextafter(q, INFINITY) - q) / 2;
    const double divisor = g.shortSignificand(-30, 30);
    const Unstored midpoint = extended::add(extended::widen(q), extended::widen(halfUnit));
    const double dividend = extended::store(extended::multiply(midpoint, extended::widen(divisor)));
    ASSERT_TRUE(sameResults('/', dividend, divisor));
    // A sum whose small term is about half a unit of the last place of the
    // large one.
    const double big = g.shortSignificand(-200, 200);
    int e = 0;
    std::frexp(big, &e);
    const double small = std::ldexp(1.0 + std::ldexp(static_cast<double>(g.next() % 64) - 32, -20),
                                    e - 54 - static_cast<int>(g.next() % 12));
    ASSERT_TRUE(sameResults('+', big, small));
    ASSERT_TRUE(sameResults('-', big, small));
  }
}

}  // namespace
}  // namespace quenzar

#endif
