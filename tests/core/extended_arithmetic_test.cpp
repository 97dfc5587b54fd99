// The integer arithmetic on every platform: the cases where rounding twice,
// the wide exponent range, gradual underflow and the special values decide
// the bits. Operands and expected results are written as bit patterns or
// hexadecimal literals, never computed with the hardware.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "arithmetic/extended_precision.h"
#include "arithmetic/wide_integer.h"

namespace quenzar {
namespace {

using extended::Unstored;

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
double fromBits(std::uint64_t b) { return std::bit_cast<double>(b); }

constexpr std::uint64_t kPlusInf = 0x7FF0'0000'0000'0000;
constexpr std::uint64_t kMinusInf = 0xFFF0'0000'0000'0000;
// The not-a-number of an invalid operation (written "-1.#IND").
constexpr std::uint64_t kIndefinite = 0xFFF8'0000'0000'0000;
constexpr std::uint64_t kMaxDouble = 0x7FEF'FFFF'FFFF'FFFF;

TEST(ExtendedArithmetic, StoredResults) {
  struct Row {
    const char* name;
    char op;
    std::uint64_t a, b, result;
  } rows[] = {
      // 500 / 8040.5 rounds to 64 bits onto a midpoint of two doubles; the
      // tie then goes to the even one (plain division gives ...280).
      {"quotient rounded twice", '/', bits(500.0), bits(8040.5), bits(0.062185187488340274)},
      // 1 + (2^-53 + 2^-105): the 64-bit sum is 1 + 2^-53, a tie that goes
      // down to 1, where one rounding goes up.
      {"sum rounded twice", '+', bits(1.0), bits(0x1.0000000000001p-53), bits(1.0)},
      // max + (2^970 - 2^950): at 64 bits the sum is max + 2^970, halfway to
      // 2^1024, and the tie overflows.
      {"overflow by the second rounding", '+', kMaxDouble, bits(0x1.fffffp969), kPlusInf},
      {"overflow when stored", '*', bits(1e308), bits(10.0), kPlusInf},
      // Gradual underflow: the store rounds to the subnormal's last place.
      {"subnormal rounds up to two units", '*', bits(-0x1.c6e3f352bd3e4p-51),
       bits(-0x0.846bff2313e16p-1022), 0x0000'0000'0000'0002},
      {"negative subnormal", '*', bits(0x1.8d80a947a013ap-1011), bits(-0x1p-63),
       0x8000'0000'0000'0002},
      {"half the smallest subnormal is a tie to zero", '*', 1, bits(0.5), 0},
      {"three quarters of it rounds up", '*', 1, bits(0.75), 1},
      {"x - x is +0", '-', bits(-3.5), bits(-3.5), 0},
      {"-0 + -0 is -0", '+', 0x8000'0000'0000'0000, 0x8000'0000'0000'0000, 0x8000'0000'0000'0000},
      {"division by zero", '/', bits(-1.0), 0, kMinusInf},
      {"0 x inf", '*', 0, kPlusInf, kIndefinite},
      {"inf - inf", '-', kPlusInf, kPlusInf, kIndefinite},
      {"0 / 0", '/', 0, 0, kIndefinite},
      {"inf / inf", '/', kMinusInf, kPlusInf, kIndefinite},
      {"finite / inf", '/', bits(-2.0), kPlusInf, 0x8000'0000'0000'0000},
      // A not-a-number operand is passed on with its payload; a signalling
      // one comes out quiet; of two, the larger significand wins.
      {"quiet operand passed on", '+', 0x7FF8'0000'0000'1234, bits(1.0), 0x7FF8'0000'0000'1234},
      {"signalling operand made quiet", '*', bits(2.0), 0xFFF0'0000'0000'0001, 0xFFF8'0000'0000'0001},
      {"larger significand wins", '-', 0xFFF8'0000'0000'0001, 0x7FF8'0000'0000'0002,
       0x7FF8'0000'0000'0002},
  };
  // The integer path, and the program's operations (the hardware path where
  // the build has it, handing the special values over to the integer one).
  for (const auto& row : rows) {
    const double a = fromBits(row.a), b = fromBits(row.b);
    double integer = 0, program = 0;
    switch (row.op) {
      case '+': integer = extended::integer::sum(a, b), program = extended::sum(a, b); break;
      case '-': integer = extended::integer::difference(a, b), program = extended::difference(a, b); break;
      case '*': integer = extended::integer::product(a, b), program = extended::product(a, b); break;
      default: integer = extended::integer::quotient(a, b), program = extended::quotient(a, b); break;
    }
    EXPECT_EQ(row.result, bits(integer)) << row.name << std::hex << ": got 0x" << bits(integer);
    EXPECT_EQ(row.result, bits(program)) << row.name << std::hex << ": got 0x" << bits(program);
  }
}

TEST(ExtendedArithmetic, ResultsBeyondTheDoubleRangeStayFiniteUntilStored) {
  // 1e308 x 10 exceeds the double range but not the 64-bit one.
  const Unstored big = extended::multiply(extended::widen(1e308), extended::widen(10.0));
  EXPECT_TRUE(extended::isGreater(big, 1e308));
  EXPECT_EQ(bits(0x1.1ccf385ebc8ap+1023), bits(extended::store(extended::divide(big, extended::widen(10.0)))));
  // 2^-1074 x 2^-60 is far below the doubles but a 64-bit value above zero.
  const Unstored tiny = extended::multiply(extended::widen(fromBits(1)), extended::widen(0x1p-60));
  EXPECT_TRUE(extended::isGreater(tiny, 0.0));
  EXPECT_EQ(0u, bits(extended::store(tiny)));
}

TEST(ExtendedArithmetic, UnstoredDifferenceComparedAt64Bits) {
  // 40.1000001 - 40.1 is 1.0000000116860974e-7 before it is stored: above
  // the double 1e-7, though 40.1 + 1e-7 is the double 40.1000001.
  EXPECT_TRUE(extended::isGreater(extended::unstoredDifference(40.1000001, 40.1), 1e-7));
  EXPECT_TRUE(extended::isLess(extended::unstoredDifference(39.8999999, 39.9), -1e-7));
  // The difference of two neighbouring doubles near 1e-7 itself: exact.
  const double t = 1e-7;
  EXPECT_FALSE(extended::isGreater(extended::unstoredDifference(t, 0.0), t));
  EXPECT_FALSE(extended::isLess(extended::unstoredDifference(t, 0.0), t));
  EXPECT_TRUE(extended::isGreater(extended::unstoredDifference(fromBits(bits(t) + 1), 0.0), t));
  // Not-a-number is neither greater nor less; infinities order beyond all.
  const Unstored nan = extended::unstoredDifference(fromBits(kPlusInf), fromBits(kPlusInf));
  EXPECT_TRUE(extended::isNaN(nan));
  EXPECT_FALSE(extended::isGreater(nan, -1e300));
  EXPECT_FALSE(extended::isLess(nan, 1e300));
  EXPECT_TRUE(extended::isGreater(extended::widen(fromBits(kPlusInf)), 1e308));
  EXPECT_TRUE(extended::isLess(extended::widen(fromBits(kMinusInf)), -1e308));
  EXPECT_FALSE(extended::isLess(extended::widen(-0.0), 0.0));
}

TEST(ExtendedArithmetic, WholePartCutsTowardZero) {
  struct Row {
    double x, whole;
  } rows[] = {{2.75, 2.0}, {-2.75, -2.0}, {0.999, 0.0}, {-0.5, -0.0}, {0x1p62 + 0x1p10, 0x1p62 + 0x1p10},
              {4503599627370495.5, 4503599627370495.0}, {86400.0, 86400.0}};
  for (const auto& row : rows) {
    EXPECT_EQ(bits(row.whole), bits(extended::store(extended::wholePart(extended::widen(row.x))))) << row.x;
  }
  // With 64 bits a value has 11 more fraction bits than a double.
  const Unstored justBelowThree = extended::subtract(extended::widen(3.0), extended::widen(0x1p-60));
  EXPECT_EQ(bits(2.0), bits(extended::store(extended::wholePart(justBelowThree))));
  EXPECT_EQ(bits(3.0), bits(extended::store(justBelowThree)));
}

TEST(WideInteger, HalvesAgreeWithTheBuiltinType) {
  if (!wide::kHasBuiltin128) GTEST_SKIP() << "no 128-bit integer type to compare with";
#if defined(__SIZEOF_INT128__)
  std::mt19937_64 rng(5);
  for (int i = 0; i < 200'000; ++i) {
    // Random widths, so that short and full-width operands both occur.
    const std::uint64_t a = rng() >> (rng() % 64), b = rng() >> (rng() % 64);
    ASSERT_TRUE(wide::multiplyByHalves(a, b) == wide::multiplyBuiltin(a, b)) << a << " x " << b;
    const std::uint64_t d = b | 1;
    const wide::U128 n{rng() % d, rng()};  // high half below the divisor
    const auto halves = wide::divideByHalves(n, d);
    const auto builtin = wide::divideBuiltin(n, d);
    ASSERT_EQ(builtin.quotient, halves.quotient) << n.hi << ":" << n.lo << " / " << d;
    ASSERT_EQ(builtin.remainder, halves.remainder) << n.hi << ":" << n.lo << " / " << d;
  }
#endif
}

}  // namespace
}  // namespace quenzar
