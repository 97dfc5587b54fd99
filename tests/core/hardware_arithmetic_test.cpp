// The hardware path of the arithmetic regime held against the integer path,
// and on x86 against the x87 unit too: every stored result and every
// comparison must agree bit for bit. Random operands over the whole range,
// and operands built so that the exact result lies next to a midpoint of two
// doubles, where the second rounding decides.
//
// Each check runs a few million cases per operation; the environment
// variable QUENZAR_DIFFERENTIAL_ROUNDS multiplies them (100 gives a long run
// of hundreds of millions).

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "arithmetic/extended_precision.h"
#include "arithmetic/float_environment.h"
#include "arithmetic/x87_extended.h"

namespace quenzar {
namespace {

std::uint64_t bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}
double fromBits(std::uint64_t b) {
  double v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

long rounds() {
  const char* text = std::getenv("QUENZAR_DIFFERENTIAL_ROUNDS");
  const long n = text != nullptr ? std::strtol(text, nullptr, 10) : 1;
  return n > 0 ? n : 1;
}

// The program's operation (the hardware path where the build has it), the
// integer path and, where there is one, the x87 unit.
struct Results {
  double program, integer, x87;
};

Results resultsOf(char op, double a, double b) {
  Results r{};
  switch (op) {
    case '+': r = {extended::sum(a, b), extended::integer::sum(a, b), 0}; break;
    case '-': r = {extended::difference(a, b), extended::integer::difference(a, b), 0}; break;
    case '*': r = {extended::product(a, b), extended::integer::product(a, b), 0}; break;
    default: r = {extended::quotient(a, b), extended::integer::quotient(a, b), 0}; break;
  }
#if QUENZAR_HAS_X87
  switch (op) {
    case '+': r.x87 = x87::sum(a, b); break;
    case '-': r.x87 = x87::difference(a, b); break;
    case '*': r.x87 = x87::product(a, b); break;
    default: r.x87 = x87::quotient(a, b); break;
  }
#else
  r.x87 = r.integer;
#endif
  return r;
}

::testing::AssertionResult sameResults(char op, double a, double b) {
  const Results r = resultsOf(op, a, b);
  if (bits(r.program) == bits(r.integer) && bits(r.integer) == bits(r.x87)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << std::hexfloat << a << " " << op << " " << b << ": program " << r.program
         << ", integer " << r.integer << ", x87 " << r.x87;
}

// a - b at 64-bit precision against the limit: > and >=.
::testing::AssertionResult sameComparisons(double a, double b, double limit) {
  const bool above = extended::isDifferenceAbove(a, b, limit);
  const bool atLeast = extended::isDifferenceAtLeast(a, b, limit);
  const bool integerAbove = extended::integer::isDifferenceAbove(a, b, limit);
  const bool integerAtLeast = extended::integer::isDifferenceAtLeast(a, b, limit);
  bool x87Above = integerAbove, x87AtLeast = integerAtLeast;
#if QUENZAR_HAS_X87
  const long double d = x87::unstoredDifference(a, b);
  x87Above = d > limit;
  x87AtLeast = d >= limit;
#endif
  if (above == integerAbove && integerAbove == x87Above && atLeast == integerAtLeast &&
      integerAtLeast == x87AtLeast) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << std::hexfloat << a << " - " << b << " against " << limit << ": program " << above
         << atLeast << ", integer " << integerAbove << integerAtLeast << ", x87 " << x87Above
         << x87AtLeast;
}

class Operands {
 public:
  explicit Operands(std::uint64_t seed) : rng_(seed) {}

  std::uint64_t next() { return rng_(); }
  int between(int low, int high) { return low + static_cast<int>(rng_() % (high - low + 1)); }
  double withSign(double v) { return (rng_() & 1) ? -v : v; }

  // A full random significand with an exponent from the range.
  double anyOf(int minExponent, int maxExponent) {
    const std::uint64_t m = (rng_() >> 11) | (1ULL << 52);
    return withSign(std::ldexp(static_cast<double>(m), between(minExponent, maxExponent) - 52));
  }

  // Any bit pattern, zeros, subnormals, infinities and not-a-number as
  // often as the rest: the operands the integer path takes over.
  double anyBits() {
    std::uint64_t b = rng_();
    switch (rng_() % 6) {
      case 0: b &= 0x800F'FFFF'FFFF'FFFFULL; break;
      case 1: b |= 0x7FF0'0000'0000'0000ULL; break;
      case 2: b = (b & 0x8000'0000'0000'0000ULL) | 0x7FF0'0000'0000'0000ULL; break;
      case 3: b &= 0x8000'0000'0000'0000ULL; break;
      default: break;
    }
    return fromBits(b);
  }

  // 1 to 53 significant bits: exact results end right at or next to the
  // 53rd or 64th bit far more often than with full significands.
  double shortSignificand(int minExponent, int maxExponent) {
    const int width = between(1, 53);
    const std::uint64_t m = (rng_() >> (64 - width)) | (1ULL << (width - 1));
    return withSign(std::ldexp(static_cast<double>(m), between(minExponent, maxExponent) - width + 1));
  }

  // A 53-bit significand A whose low j bits hold a fraction P / 2^j within a
  // few units of 1/2 or of 1/2 -+ 2^-12 (the 64-bit rounding's edge).
  std::uint64_t significandWithTail(int j) {
    const std::int64_t centre = std::int64_t{1} << (j - 1);
    const std::int64_t edge = std::int64_t{1} << (j - 12);
    const std::int64_t offsets[] = {0, edge, -edge};
    const std::int64_t tail = centre + offsets[rng_() % 3] + between(-2, 2);
    const std::uint64_t high = ((rng_() >> 11) | (1ULL << 52)) >> j << j;
    return high | (static_cast<std::uint64_t>(tail) & ((1ULL << j) - 1));
  }

  // a x (1 + 2^-j) = A + floor(A / 2^j) + P / 2^j in units of a's last
  // place: the exact product's fraction is the tail P / 2^j.
  std::pair<double, double> productNearMidpoint() {
    const int j = between(12, 52);
    const int scale = between(-300, 300);
    const double a = std::ldexp(static_cast<double>(significandWithTail(j)), scale - 52);
    const double b = std::ldexp(1.0 + std::ldexp(1.0, -j), between(-100, 100));
    return {withSign(a), withSign(b)};
  }

  // a / (1 -+ 2^-j) = a (1 +- 2^-j + 2^-2j ...): for j >= 40 the quotient's
  // fraction is the tail +-P / 2^j up to less than 2^-27 of a unit.
  std::pair<double, double> quotientNearMidpoint() {
    const int j = between(40, 52);
    const double a = std::ldexp(static_cast<double>(significandWithTail(j)), between(-300, 300) - 52);
    const double b = std::ldexp(1.0 + ((next() & 1) ? 1 : -1) * std::ldexp(1.0, -j), between(-100, 100));
    return {withSign(a), withSign(b)};
  }

  // a + b where b is a few units of a's last place plus (1/2 +- 2^-12 +-
  // tiny) of one: the exact sum sits on or next to the edge of the test.
  std::pair<double, double> sumNearMidpoint() {
    const double a = anyOf(-200, 200);
    const double unit = std::ldexp(1.0, std::ilogb(a) - 52);
    const double fractions[] = {0.5, 0.5 - 0x1p-12, 0.5 + 0x1p-12, 0.5 - 0x1p-12 - 0x1p-40,
                                0.5 - 0x1p-12 + 0x1p-40, 0.5 + 0x1p-12 + 0x1p-40, 0.5 - 0x1p-40};
    double b = unit * (fractions[next() % 7] + between(0, 8));
    b = withSign(b);
    return (next() & 1) ? std::pair{a, b} : std::pair{b, a};
  }

  // a - b whose once-rounded value is the limit and whose rest is within a
  // few small units of half a 64-bit unit next to it, either side.
  std::pair<double, double> differenceNearLimit(double limit) {
    const int e = std::ilogb(limit);
    const double halfUnits[] = {std::ldexp(1.0, e - 64), std::ldexp(1.0, e - 65)};
    const double half = halfUnits[next() % 2];
    const double nudges[] = {1.0, 1.0 + 0x1p-20, 1.0 - 0x1p-20, 2.0, 0.5, 0.0};
    const double rest = withSign(half * nudges[next() % 6]);
    // a = the limit plus a few units of its last place, b = those units
    // minus the rest: both exact, and a - b = limit + rest.
    const double step = std::ldexp(static_cast<double>(between(-3, 3)), e - 52);
    return {limit + step, step - rest};
  }

 private:
  std::mt19937_64 rng_;
};

class HardwareArithmetic : public ::testing::Test {
 protected:
  void SetUp() override { setFloatingPointState(); }
};

TEST_F(HardwareArithmetic, TakenByThisBuild) {
  // Every build the tests run on evaluates doubles as doubles, so the
  // program must take the hardware path there, not fall back silently.
#if defined(__x86_64__) || defined(__aarch64__) || defined(__wasm__)
  EXPECT_TRUE(extended::kHardwarePath);
#endif
  EXPECT_TRUE(extended::fast::contractionIsOff());
  // The operands of a search stay inside its range.
  for (double v : {12.0, 23.5, 500.0, 0.0001, 1e-7, 256.0, 65536.0, 1e9}) {
    EXPECT_TRUE(extended::fast::detail::isMidRange(v)) << v;
  }

  // How fast each path is here (printed, never asserted: the tests run
  // under emulators and sanitizers too).
  using Clock = std::chrono::steady_clock;
  auto nsPerQuotient = [](double (*divide)(double, double)) {
    constexpr int kCount = 200'000;
    double sink = 0;
    const auto start = Clock::now();
    for (int i = 0; i < kCount; ++i) sink += divide(500.0, 8040.5 + i);
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kCount;
    return sink > 0 ? ns : -ns;
  };
  std::printf("arithmetic: %s path, %s; stored quotient %.1f ns, integer path %.1f ns\n",
              extended::kHardwarePath ? "hardware" : "integer",
              extended::fast::kFusedMultiplyAdd ? "fused multiply-add" : "Dekker's split",
              nsPerQuotient(extended::quotient), nsPerQuotient(extended::integer::quotient));
}

TEST_F(HardwareArithmetic, RandomOperands) {
  Operands g(11);
  const long n = 500'000 * rounds();
  for (long i = 0; i < n; ++i) {
    // Full significands in the hardware range, short ones where exact
    // results are common, and any bit pattern for the hand-over.
    const double pairs[][2] = {{g.anyOf(-60, 60), g.anyOf(-60, 60)},
                               {g.anyOf(-449, 449), g.anyOf(-449, 449)},
                               {g.shortSignificand(-60, 60), g.shortSignificand(-60, 60)},
                               {g.anyBits(), g.anyBits()}};
    for (const auto& p : pairs) {
      for (char op : {'+', '-', '*', '/'}) ASSERT_TRUE(sameResults(op, p[0], p[1]));
    }
  }
}

TEST_F(HardwareArithmetic, NearMidpoints) {
  Operands g(12);
  const long n = 1'000'000 * rounds();
  for (long i = 0; i < n; ++i) {
    const auto [pa, pb] = g.productNearMidpoint();
    ASSERT_TRUE(sameResults('*', pa, pb));
    ASSERT_TRUE(sameResults('*', pb, pa));
    const auto [qa, qb] = g.quotientNearMidpoint();
    ASSERT_TRUE(sameResults('/', qa, qb));
    const auto [sa, sb] = g.sumNearMidpoint();
    ASSERT_TRUE(sameResults('+', sa, sb));
    ASSERT_TRUE(sameResults('-', sa, -sb));
  }
}

TEST_F(HardwareArithmetic, AtTheEdgesOfItsRange) {
  // Operands and results on either side of where the hardware path hands
  // over to the integer one, and at the ends of the double range.
  Operands g(13);
  const long n = 200'000 * rounds();
  for (long i = 0; i < n; ++i) {
    const int edge = g.between(0, 5);
    const int exponents[] = {-450, 450, -900, 900, -1022, 1023};
    const double a = std::ldexp(g.anyOf(0, 0), exponents[edge] + g.between(-2, 1));
    const double b = (g.next() & 1) ? g.anyOf(-60, 60) : std::ldexp(g.anyOf(0, 0), exponents[g.between(0, 5)]);
    for (char op : {'+', '-', '*', '/'}) {
      ASSERT_TRUE(sameResults(op, a, b));
      ASSERT_TRUE(sameResults(op, b, a));
    }
  }
}

TEST_F(HardwareArithmetic, TimerArithmeticChains) {
  // The operations of a search and a table with the operands they meet,
  // among them 500 / 8040.5, where the second rounding moves the quotient.
  ASSERT_EQ(bits(0.062185187488340274), bits(extended::quotient(500.0, 8040.5)));
  Operands g(14);
  const long n = 500'000 * rounds();
  for (long i = 0; i < n; ++i) {
    const double crystal = std::ldexp(static_cast<double>((g.next() >> 11) | 1), -52) * 64;
    ASSERT_TRUE(sameResults('/', 12.0, crystal));
    const double cycle = extended::quotient(12.0, crystal);
    const double d = static_cast<double>(1 + g.next() % 65536);
    ASSERT_TRUE(sameResults('-', 65536.0, 65536.0 - d));
    ASSERT_TRUE(sameResults('*', d, cycle));
    const double period = extended::product(d, cycle);
    ASSERT_TRUE(sameResults('/', 500.0, period));
    static constexpr double kSteps[] = {0.0001, 0.001, 0.01, 0.1, 0.0005, 0.00001};
    ASSERT_TRUE(sameResults('+', crystal, kSteps[g.next() % 6]));
  }
}

TEST_F(HardwareArithmetic, Comparisons) {
  // The tolerance of the band tests and a few other limits, powers of two
  // among them (whose units below are half as large).
  const double limits[] = {1e-7, -1e-7, 0x1p-20, -0x1p-20, 40.1, -3.0, 0x1p-449, 0.0};
  Operands g(15);
  const long n = 1'000'000 * rounds();
  for (long i = 0; i < n; ++i) {
    const double limit = limits[g.next() % 8];
    if (limit != 0.0) {
      const auto [a, b] = g.differenceNearLimit(limit);
      ASSERT_TRUE(sameComparisons(a, b, limit));
    }
    // An output and a band limit that differ by about the tolerance, and
    // any two operands.
    const double output = g.anyOf(-10, 10);
    const double nearby = output - limit * (1.0 + std::ldexp(static_cast<double>(g.between(-4, 4)), -50));
    ASSERT_TRUE(sameComparisons(output, nearby, limit));
    ASSERT_TRUE(sameComparisons(g.anyBits(), g.anyBits(), limit));
    ASSERT_TRUE(sameComparisons(g.anyOf(-40, 40), g.anyOf(-40, 40), limit));
  }
}

}  // namespace
}  // namespace quenzar
