// Numbers to text. formatReal works on the exact decimal expansion of the
// value: cut to 17 significant digits, then to 13, each cut rounding half up
// by the first dropped digit alone; formatFixed rounds to its places first and
// then writes the result with formatReal, or, where that comes to the same
// text, writes the rounded whole number of places directly.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "arithmetic/extended_precision.h"
#include "text/decimal_digits.h"
#include "text/format_number.h"

namespace quenzar {
namespace {

// The one not-a-number that invalid operations such as 0 x inf produce:
// sign set, quiet bit set, the rest of the significand zero.
constexpr std::uint64_t kIndefiniteNaN = 0xFFF8'0000'0000'0000;

// Keeps the first `keep` digits, adding one in the last kept place when the
// first dropped digit is 5 or more. A carry out of the first digit gives
// 1 followed by zeros, one decimal place higher.
void roundHalfUpTo(std::string& digits, std::size_t keep, std::int32_t& pointPosition) {
  if (digits.size() < keep) digits.append(keep - digits.size(), '0');
  const bool up = digits.size() > keep && digits[keep] >= '5';
  digits.resize(keep);
  if (!up) return;
  for (std::size_t i = keep; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.front() = '1';
  ++pointPosition;
}

// Significant digits and place of a finite, nonzero magnitude, as written:
// 13 digits; |v| is about d1.d2...d13 x 10^exponent.
struct ShownDigits {
  std::string digits;
  std::int32_t exponent = 0;
};

ShownDigits shownDigits(double magnitude) {
  DecimalDigits exact = exactDecimal(magnitude);
  roundHalfUpTo(exact.digits, 17, exact.pointPosition);
  roundHalfUpTo(exact.digits, 13, exact.pointPosition);
  return {exact.digits, exact.pointPosition - 1};
}

std::string exponentText(std::int32_t exponent) {
  std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
  if (magnitude.size() < 3) magnitude.insert(0, 3 - magnitude.size(), '0');
  return (exponent < 0 ? "e-" : "e+") + magnitude;
}

// "123.4500" -> "123.45", "5.000" -> "5"; a text without a point is kept.
void trimFraction(std::string& text) {
  if (text.find('.') == std::string::npos) return;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
}

std::string specialText(double value) {
  if (std::isinf(value)) return value < 0 ? "-1.#INF" : "1.#INF";
  if (std::bit_cast<std::uint64_t>(value) == kIndefiniteNaN) return "-1.#IND";
  return std::signbit(value) ? "-1.#QNAN" : "1.#QNAN";
}

// 10^decimals, exact for every count this system uses (a double holds
// 10^k exactly up to k = 22).
double powerOfTen(int decimals) {
  double p = 1.0;
  for (int k = 0; k < decimals; ++k) p *= 10.0;
  return p;
}

// Rounds half away from zero at the given place. The 1e-12 added to the
// scaled value makes a value whose decimal form has a 5 just past the place,
// but whose double lies just below it, go up (1.005 -> 1.01); from a scaled
// value of 2^14 on the addition no longer changes it.
double roundToDecimals(double value, int decimals) {
  if (value == 0.0 || std::isnan(value)) return value;
  const double p = powerOfTen(decimals);
  const double a = extended::product(std::fabs(value), p);
  const double b = extended::sum(a, 1e-12);
  double whole = 0.0;
  const double fraction = std::modf(b, &whole);
  if (fraction >= 0.5) whole = extended::sum(whole, 1.0);
  return std::copysign(extended::quotient(whole, p), value);
}

// The whole-number route of formatFixed, for 0 to 4 places. With i the
// rounded number of places (roundToDecimals before its last division) and
// i below 10^13, r = i / 10^d has at most 13 significant digits, and the
// stored r is within a few units of the 17th digit of i / 10^d: its 17-then-
// 13 digit cut ends on a 14th digit of 0 (r just above) or 9 (just below),
// which rounds back to exactly the digits of i. A nonzero r is at least
// 0.0001, so it is written in plain form: i with a point before its last d
// digits, "0" in front of the point when i has no more than d digits, and
// "-" for a negative value that did not round to zero. From 10^13 on
// formatReal cuts digits, so those values go the general route, as do more
// than 4 places, infinities and not-a-number.
constexpr std::uint64_t kWholeRouteLimit = 10'000'000'000'000;
constexpr double kPowersOfTen[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};

// "00" to "99": two digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// At most 13 digits, a point and a sign.
using FixedBuffer = char[16];

// The text by the whole-number route, written into the end of the buffer;
// where it begins, or nullptr when the route does not apply.
const char* fixedByWholeNumber(FixedBuffer& buffer, double value, int decimals) {
  if (decimals > 4 || !std::isfinite(value)) return nullptr;
  std::uint64_t whole = 0;
  if (value != 0.0) {
    const double a = extended::product(std::fabs(value), kPowersOfTen[decimals]);
    if (!(a < 1e13)) return nullptr;
    const double b = extended::sum(a, 1e-12);
    // b < 2^44: the conversion cuts off exactly the fraction, and b - whole
    // is that fraction exactly, as modf gives it.
    whole = static_cast<std::uint64_t>(b);
    if (b - static_cast<double>(whole) >= 0.5) ++whole;
    if (whole >= kWholeRouteLimit) return nullptr;
  }
  const bool minus = value < 0 && whole != 0;
  // Digits from the last one up, at least d + 1 of them, the point before
  // the last d (after the last digit for no places, where the fill puts it).
  char* begin = buffer + sizeof buffer;
  char digits[16];
  char* digitsBegin = digits + sizeof digits;
  while (whole >= 100) {
    const auto pair = static_cast<std::size_t>(whole % 100) * 2;
    whole /= 100;
    *--digitsBegin = kDigitPairs[pair + 1];
    *--digitsBegin = kDigitPairs[pair];
  }
  if (whole >= 10) {
    *--digitsBegin = kDigitPairs[whole * 2 + 1];
    *--digitsBegin = kDigitPairs[whole * 2];
  } else {
    *--digitsBegin = static_cast<char>('0' + whole);
  }
  auto count = static_cast<int>(digits + sizeof digits - digitsBegin);
  for (; count <= decimals; ++count) *--digitsBegin = '0';
  const char* digit = digits + sizeof digits;
  for (int written = 0; digit != digitsBegin; ++written) {
    if (written == decimals) *--begin = '.';
    *--begin = *--digit;
  }
  if (minus) *--begin = '-';
  return begin;
}

}  // namespace

std::string formatReal(double value) {
  if (value == 0.0) return "0";  // never "-0"
  if (!std::isfinite(value)) return specialText(value);

  const ShownDigits shown = shownDigits(std::fabs(value));
  const std::string& d = shown.digits;
  const std::int32_t e = shown.exponent;
  std::string text = std::signbit(value) ? "-" : "";
  if (e < -4 || e >= 13) {
    std::string mantissa = d.substr(0, 1) + "." + d.substr(1);
    trimFraction(mantissa);
    text += mantissa + exponentText(e);
  } else if (e >= 0) {
    std::string plain = d.substr(0, e + 1) + "." + d.substr(e + 1);
    trimFraction(plain);
    text += plain;
  } else {
    std::string plain = "0." + std::string(-e - 1, '0') + d;
    trimFraction(plain);
    text += plain;
  }
  return text;
}

std::string formatFixedGeneral(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  std::string text = formatReal(roundToDecimals(value, decimals));
  // Fill the places up to `decimals`; never remove anything. Everything after
  // the point counts, an exponent part included ("1.5e+013" stays as it is).
  const auto point = text.find('.');
  const std::size_t places = point == std::string::npos ? 0 : text.size() - point - 1;
  if (point == std::string::npos) text += '.';
  if (places < static_cast<std::size_t>(decimals)) text.append(decimals - places, '0');
  return text;
}

char* writeFixed(char* out, double value, int decimals) {
  if (decimals < 0) decimals = 0;
  FixedBuffer buffer;
  if (const char* begin = fixedByWholeNumber(buffer, value, decimals)) {
    const auto size = static_cast<std::size_t>(buffer + sizeof buffer - begin);
    std::memcpy(out, begin, size);
    return out + size;
  }
  const std::string text = formatFixedGeneral(value, decimals);
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

std::string formatFixed(double value, int decimals) {
  char text[fixedTextMaxSize(4)];
  if (decimals > 4) return formatFixedGeneral(value, decimals);
  return std::string(text, writeFixed(text, value, decimals));
}

}  // namespace quenzar
