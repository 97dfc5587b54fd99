#include "text/decimal_digits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>

namespace quenzar {
namespace {

static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<double>::digits == 53,
              "the places below are counted from the IEEE-754 layout of a double");

// Number of places after the point that the exact expansion needs: a value
// m x 2^e with m odd has exactly max(0, -e) of them, since 2^-k = 5^k / 10^k.
// Read from the bits, so that no floating value is ever converted to an
// integer type that may not hold it.
int exactFractionPlaces(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = biased == 0 ? -1074 : biased - 1075;  // value = m x 2^e
  if (biased != 0) m |= std::uint64_t{1} << 52;
  if (m == 0) return 0;
  e += std::countr_zero(m);
  return e < 0 ? -e : 0;
}

DecimalDigits expand(double value) {
  // Widest case: at most 1,074 places and 309 whole digits.
  static thread_local std::array<char, 1500> buffer;
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, exactFractionPlaces(value));
  DecimalDigits out;
  if (ec != std::errc{}) {
    return out;
  }
  // Walk "ddd.ddd": skip leading zeros, count where the point falls.
  bool seenPoint = false;
  std::int32_t wholeDigits = 0;
  std::int32_t leadingFractionZeros = 0;
  for (const char* c = buffer.data(); c != end; ++c) {
    if (*c == '.') {
      seenPoint = true;
      continue;
    }
    if (out.digits.empty() && *c == '0') {
      if (seenPoint) ++leadingFractionZeros;
      continue;
    }
    if (!seenPoint) ++wholeDigits;
    out.digits.push_back(*c);
  }
  out.pointPosition = wholeDigits > 0 ? wholeDigits : -leadingFractionZeros;
  while (!out.digits.empty() && out.digits.back() == '0') out.digits.pop_back();
  return out;
}

}  // namespace

DecimalDigits exactDecimal(double value) { return expand(value); }

}  // namespace quenzar
