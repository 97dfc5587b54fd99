// formatFixed's whole-number route against the general route (round, write
// with formatReal, fill), and the result line made in a reused buffer
// against the one joined from seven texts: the same bytes for every value.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "arithmetic/float_environment.h"
#include "calc/result_line.h"
#include "text/format_number.h"

namespace quenzar {
namespace {

double fromBits(std::uint64_t b) {
  double v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

::testing::AssertionResult sameText(double value, int decimals) {
  const std::string fast = formatFixed(value, decimals);
  const std::string general = formatFixedGeneral(value, decimals);
  if (fast == general) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hexfloat << value << " (" << std::defaultfloat
                                       << value << ") with " << decimals << " places: " << fast
                                       << ", general route " << general;
}

class FixedTextRoutes : public ::testing::Test {
 protected:
  void SetUp() override { setFloatingPointState(); }
};

TEST_F(FixedTextRoutes, AroundTheSwitchToTheGeneralRoute) {
  // The whole-number route ends where the rounded number of places reaches
  // 10^13: |v| about 10^9 with 4 places, 10^11 with 2.
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {999999999.9999, 4, "999999999.9999"},
      {999999999.99994, 4, "999999999.9999"},
      {999999999.99995, 4, "1000000000.0000"},
      {-999999999.99995, 4, "-1000000000.0000"},
      // 14 digits: formatReal keeps 13, the fill adds the last place back
      // as a zero.
      {1000000000.0001, 4, "1000000000.0000"},
      {99999999999.99, 2, "99999999999.99"},
      {99999999999.999, 2, "100000000000.00"},
      {9999999999999.0, 0, "9999999999999."},
      {-0.00005, 4, "-0.0001"},
      {-0.000049999, 4, "0.0000"},
      {-0.0, 0, "0."},
      {0.5, 0, "1."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.text, formatFixed(c.value, c.decimals)) << c.value;
    EXPECT_TRUE(sameText(c.value, c.decimals));
  }
  // Every double next to the switch, for each number of places.
  for (int d = 0; d <= 4; ++d) {
    const double switchAt = 1e13 / std::pow(10.0, d);
    for (double centre : {switchAt, switchAt - 0.5 / std::pow(10.0, d)}) {
      double v = centre;
      for (int i = 0; i < 64; ++i) v = std::nextafter(v, 0.0);
      for (int i = 0; i < 128; ++i, v = std::nextafter(v, INFINITY)) {
        ASSERT_TRUE(sameText(v, d));
        ASSERT_TRUE(sameText(-v, d));
      }
    }
  }
}

TEST_F(FixedTextRoutes, RandomValues) {
  std::mt19937_64 rng(21);
  for (int i = 0; i < 200'000; ++i) {
    const int d = static_cast<int>(rng() % 5);
    const double scale = std::pow(10.0, d);
    double v = 0;
    switch (rng() % 3) {
      case 0: {
        // Any bit pattern.
        v = fromBits(rng());
        break;
      }
      case 1: {
        // A tie in the place after the last one (k + 1/2 places), or one of
        // its neighbours, at magnitudes from 10^-6 up to past the switch.
        const double k = std::floor(std::ldexp(static_cast<double>(rng() >> 11), -53) *
                                    std::pow(10.0, static_cast<double>(rng() % 15)));
        v = (k + 0.5) / scale;
        for (int step = static_cast<int>(rng() % 5) - 2; step != 0; step += step > 0 ? -1 : 1) {
          v = std::nextafter(v, step > 0 ? INFINITY : 0.0);
        }
        break;
      }
      default: {
        // A crystal or an output as the runs produce them.
        v = std::ldexp(static_cast<double>(rng() >> 11), -53) * std::pow(2.0, static_cast<double>(rng() % 30));
        break;
      }
    }
    if (rng() & 1) v = -v;
    ASSERT_TRUE(sameText(v, d));
  }
}

TEST_F(FixedTextRoutes, WrittenIntoABufferWithinItsSize) {
  // The longest texts: 13 digits with a signed exponent, and a value beyond
  // the double range once scaled.
  for (double v : {-1.234567890123e300, -9.999999999999e-5, 1e305, -1e13, 23.939999999998975}) {
    for (int d = 0; d <= 4; ++d) {
      char buffer[64];
      std::memset(buffer, '#', sizeof buffer);
      const char* end = writeFixed(buffer, v, d);
      ASSERT_LE(static_cast<std::size_t>(end - buffer), fixedTextMaxSize(d)) << v;
      EXPECT_EQ(formatFixedGeneral(v, d), std::string(static_cast<const char*>(buffer), end)) << v;
      EXPECT_EQ('#', *end);
    }
  }
}

TEST_F(FixedTextRoutes, ResultLineInReusedBuffer) {
  std::mt19937_64 rng(22);
  char line[kResultLineMaxSize + 1];
  line[kResultLineMaxSize] = '#';
  auto expectSameLine = [&](double crystal, std::int32_t value, double output) {
    const char* end = writeResultLine(line, crystal, value, output);
    ASSERT_EQ(formatResultLine(crystal, value, output), std::string(static_cast<const char*>(line), end))
        << crystal << " " << value << " " << output;
    ASSERT_EQ('#', line[kResultLineMaxSize]);
  };
  expectSameLine(-1.234567890123e300, std::numeric_limits<std::int32_t>::min(), -1.234567890123e300);
  for (int i = 0; i < 100'000; ++i) {
    const double crystal = std::ldexp(static_cast<double>(rng() >> 11), -53) * 50;
    const double output = (rng() % 8 == 0) ? fromBits(rng()) : 500 / (crystal * (1 + rng() % 256));
    const std::int32_t value = (rng() % 4 == 0) ? static_cast<std::int32_t>(rng()) : static_cast<std::int32_t>(rng() % 65536);
    expectSameLine(crystal, value, output);
  }
}

}  // namespace
}  // namespace quenzar
