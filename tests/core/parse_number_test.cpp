/*
 * Holds parseNumber to typed texts, plain ASCII and GBK full-width forms alike: signs, points,
 * exponents written with e, E, d or D, texts cut short at the first character that cannot continue
 * a number, overflow, underflow, ties, and texts of up to a million digits whose exponent offsets
 * their length. Every expectation compares bit patterns through expectSameDouble. readNumber is
 * then held to its wholeText flag, with its value required to equal parseNumber's for the same
 * text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "support/gbk.h"
#include "text/parse_number.h"

namespace quenzar {
namespace {

using testing::gbk;

// name labels a failure; text is a std::string so GBK bytes and built-up long texts fit.
struct ParseCase {
  const char* name;
  std::string text;
  double value;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

// Compare bit patterns: 0 and -0 differ, and so do neighbouring doubles.
void expectSameDouble(double expected, double actual, const std::string& what) {
  // The message prints both values at the stream's default six digits, so neighbouring doubles can
  // print alike even when this fails.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(expected), std::bit_cast<std::uint64_t>(actual))
      << what << ": expected " << expected << ", got " << actual;
}

TEST(ParseNumber, TypedTexts) {
  // The tie: 9007199254740995 is 2^53 + 3, midway between 2^53 + 2 and 2^53 + 4, where doubles are
  // 2 apart; the expected 9007199254740994 is the one nearer zero, not the one with the even
  // significand.
  const ParseCase cases[] = {
      {"plain", "23.5", 23.5},
      {"nearest double", "0.0001", 0.0001},
      {"leading space", " 40", 40},
      {"full width with ideographic space", gbk("\u3000２４．５"), 24.5},
      {"full width sign and exponent", gbk("－１ｅ２"), -100},
      {"plus sign", "+5", 5},
      {"point first", "-.5", -0.5},
      {"point last", "5.", 5},
      {"leading zeros", "007", 7},
      {"trailing letters", "12abc", 12},
      {"second point ends", "1.2.3", 1.2},
      {"exponent letter alone", "1e", 1},
      {"exponent sign alone", "1e+", 1},
      {"d exponent", "1d2", 100},
      {"D exponent negative", "1D-2", 0.01},
      {"E exponent", "1.5E+3", 1500},
      {"exponent then letters", "1e+5x", 100000},
      {"sign after mantissa", "1-2", 1},
      {"hexadecimal is not a number", "0x10", 0},
      {"negative zero", "-0", -0.0},
      {"overflow", "1e400", kInf},
      {"negative overflow", "-1e400", -kInf},
      {"underflow keeps sign", "-1e-400", -0.0},
      {"tie goes toward zero", "9007199254740995", 9007199254740994.0},
      {"negative tie goes toward zero", "-9007199254740995", -9007199254740994.0},
      {"other white space", "\t\r\n\v\f7", 7},
      {"24 digits then magnitude", "1234567890123456789012345678", 1.2345678901234568e27},
      {"digits past 24 after the point", "0.1234567890123456789012349999", 0.12345678901234568},
      {"huge exponent", "1e99999999999999999999", kInf},
      {"lead byte at the end dropped", std::string("5\xA3"), 5},
  };
  for (const auto& c : cases) expectSameDouble(c.value, parseNumber(c.text), c.name);
}

TEST(ParseNumber, LongTextsWhoseExponentMakesUpForTheirDigits) {
  const std::string zeros(150'000, '0');
  // The values follow from digits and exponent together: 1 and 150,000 zeros is 10^150000, and
  // e-150000 brings it back to exactly 1; 0. with 150,000 zeros then 3 is 3e-150001, and e150002
  // makes it 30.
  const ParseCase cases[] = {
      {"150,000 zeros then e-150000", "1" + zeros + "e-150000", 1},
      {"a million places then e1000005", "0." + std::string(999'999, '0') + "1e1000005", 1e5},
      {"zeros before the point, exponent far out", zeros + "25e-" + std::string(1, '1'), 2.5},
      {"leading zeros after the point only", "0." + zeros + "5", 0},
      {"digits past 24 before the point", "9" + zeros + "e-149980", 9e20},
      {"exponent digits beyond any text", "1e-" + std::string(30, '9') + "1", 0},
      {"a huge exponent cancelled by places", "0." + zeros + "3e150002", 30},
  };
  for (const auto& c : cases) expectSameDouble(c.value, parseNumber(c.text), c.name);
}

TEST(ParseNumber, TextsWithoutANumberGivePositiveZero) {
  // No text here holds a digit before the number ends, and a leading minus still gives +0, not -0.
  for (const char* text : {"inf", "nan", "abc", "", ".", "-", "- 5", "+-5", "-.", "e5", "-e5"}) {
    expectSameDouble(0.0, parseNumber(text), std::string("\"") + text + "\"");
  }
}

TEST(ParseNumber, OtherDoubleByteCharactersStopTheNumber) {
  // "５吴" reads as 5; "吴5" is not a number; the stars and tilde become ASCII.
  expectSameDouble(5, parseNumber(gbk("５吴")), "digit then Chinese");
  // A double-byte character that is not a full-width digit ends the number before it starts.
  expectSameDouble(0, parseNumber(gbk("吴5")), "Chinese first");
  expectSameDouble(0, parseNumber(gbk("～5")), "tilde is not a sign");
}

// Whether the number took the whole text, which quenzar-cli asks of an
// option before typing it: the exponent only with its digits, and nothing
// around the number, white space included. The value is parseNumber's.
TEST(ReadNumber, WholeTextIsOneNumberAndNothingElse) {
  const struct {
    const char* text;
    bool whole;
  } cases[] = {
      {"23.5", true}, {"+5", true},    {"-.5", true},   {"5.", true},   {"1d-3", true},
      {"1E+6", true}, {"5.e3", true},  {"12abc", false}, {"1e", false},  {"1e+", false},
      {"1.2.3", false}, {" 5", false}, {"5 ", false},   {"\t5", false}, {".", false},
      {"-", false},   {"", false},     {"e5", false},   {"0x10", false}, {"1-2", false},
  };
  for (const auto& c : cases) {
    const NumberReading number = readNumber(c.text);
    // " 5" and "\t5" are not whole although parseNumber skips that leading white space.
    EXPECT_EQ(c.whole, number.wholeText) << '"' << c.text << '"';
    // The value is checked whether or not the whole text was taken.
    expectSameDouble(parseNumber(c.text), number.value, c.text);
  }
}

}  // namespace
}  // namespace quenzar
