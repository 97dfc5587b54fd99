// The fixed-format std::to_chars this build brings for doubles, where it
// cuts the exact expansion short: half to even on the exact digits, the
// carry into a new digit, and the widest texts. (The core asks for every
// place of the expansion; the core tests hold those digits.) Expected texts
// as a native standard library writes them.

#include <gtest/gtest.h>

#include <charconv>
#include <string>

namespace {

std::string fixed(double value, int precision) {
  char buffer[1200];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
  EXPECT_EQ(std::errc{}, ec);
  return std::string(buffer, end);
}

TEST(FixedToChars, RoundsTheExactValueHalfToEven) {
  struct Row {
    double value;
    int precision;
    const char* text;
  } rows[] = {
      {2.5, 0, "2"},
      {3.5, 0, "4"},
      {0.125, 2, "0.12"},
      {0.375, 2, "0.38"},
      {2.675, 2, "2.67"},  // just below 2.675 in binary
      {9.5, 0, "10"},
      {99.96, 1, "100.0"},
      {-0.5, 0, "-0"},
      {-0.0, 2, "-0.00"},
      {1e23, 0, "99999999999999991611392"},
      {5e-324, 3, "0.000"},
      {0.1, 20, "0.10000000000000000555"},
      {24.0, 4, "24.0000"},
      {23.94, 4, "23.9400"},
  };
  for (const Row& row : rows) EXPECT_EQ(row.text, fixed(row.value, row.precision)) << row.value;
}

TEST(FixedToChars, WritesTheWidestExpansionsWhole) {
  EXPECT_EQ(309u, fixed(1.7976931348623157e308, 0).size());
  const std::string tiny = fixed(5e-324, 1074);
  EXPECT_EQ(1076u, tiny.size());
  EXPECT_EQ("4940656458412465441765687928682213723650", tiny.substr(325, 40));
}

TEST(FixedToChars, ReportsTooSmallABuffer) {
  char buffer[4];
  const auto result = std::to_chars(buffer, buffer + 4, 123.5, std::chars_format::fixed, 1);
  EXPECT_EQ(std::errc::value_too_large, result.ec);
}

}  // namespace
