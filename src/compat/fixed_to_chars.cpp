// std::to_chars of a double in the fixed format with a precision, for the
// standard library of the WebAssembly build, which has none. Exact: a
// double is m x 2^e with whole m, so its decimal expansion ends, and the
// text is made from that expansion with whole-number arithmetic only.
//
//   e >= 0: the value is the whole number m x 2^e;
//   e < 0:  m x 2^e = m x 5^-e / 10^-e, so the digits are those of the
//           whole number m x 5^-e with -e of them after the point.
//
// Fewer places than the expansion has are rounded half to even on the
// exact digits; more are filled with zeros. Every number a run writes goes
// through here, so nothing is allocated: the widest expansion (767 digits,
// 1,074 places) fits in fixed arrays on the stack.

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace {

// A whole number in base 10^9, least significant limb first.
class Decimal {
 public:
  explicit Decimal(std::uint64_t value) {
    do {
      limbs_[count_++] = static_cast<std::uint32_t>(value % kBase);
      value /= kBase;
    } while (value != 0);
  }

  // Multiplies by factor < 2^32; each product and carry stays below 2^64.
  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < count_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      carry = product / kBase;
      limbs_[i] = static_cast<std::uint32_t>(product - carry * kBase);
    }
    while (carry != 0) {
      limbs_[count_++] = static_cast<std::uint32_t>(carry % kBase);
      carry /= kBase;
    }
  }

  // Multiplies by base^exponent, largestPower = base^largestExponent < 2^32.
  void multiplyByPower(std::uint32_t base, std::uint32_t largestPower, int largestExponent,
                       int exponent) {
    for (; exponent >= largestExponent; exponent -= largestExponent) multiply(largestPower);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= base;
    if (rest != 1) multiply(rest);
  }

  // The decimal digits, most significant first, without leading zeros;
  // gives their count.
  int writeDigits(char* out) const {
    char* at = out;
    const auto [end, ec] = std::to_chars(at, at + 9, limbs_[count_ - 1]);
    at = end;
    for (int i = count_ - 2; i >= 0; --i) {
      std::uint32_t limb = limbs_[i];
      for (int d = 8; d >= 0; --d) {
        at[d] = static_cast<char>('0' + limb % 10);
        limb /= 10;
      }
      at += 9;
    }
    return static_cast<int>(at - out);
  }

 private:
  static constexpr std::uint64_t kBase = 1'000'000'000;
  // m x 5^1074 has 767 digits, m x 2^971 has 309.
  static constexpr int kMaxLimbs = 90;
  std::uint32_t limbs_[kMaxLimbs];
  int count_ = 0;
};

constexpr int kMaxPlaces = 1074;
// A spare place in front for a carry out of the rounding.
constexpr int kDigitsSize = 1 + kMaxPlaces + 1 + 16;

}  // namespace

namespace std {

to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                         int precision) {
  if (format != chars_format::fixed) return {first, errc::not_supported};
  if (precision < 0) precision = 6;  // as printf takes a negative precision
  const auto bits = bit_cast<uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  char* out = first;
  auto room = [&](ptrdiff_t n) { return last - out >= n; };
  if (negative) {
    if (!room(1)) return {last, errc::value_too_large};
    *out++ = '-';
  }
  if (biased == 0x7FF) {
    const char* word = m == 0 ? "inf" : "nan";
    if (!room(3)) return {last, errc::value_too_large};
    memcpy(out, word, 3);
    return {out + 3, errc{}};
  }
  int e = biased == 0 ? -1074 : biased - 1075;
  if (biased != 0) m |= uint64_t{1} << 52;

  // digits[1..length]: the expansion with `places` digits after the point,
  // at least one before it; digits[0] is spare for a carry.
  char digits[kDigitsSize];
  char* d = digits + 1;
  int length = 1;
  int places = 0;
  d[0] = '0';
  if (m != 0) {
    const int shift = countr_zero(m);
    m >>= shift;
    e += shift;
    Decimal n(m);
    if (e >= 0) {
      n.multiplyByPower(2, uint32_t{1} << 31, 31, e);
    } else {
      n.multiplyByPower(5, 1'220'703'125, 13, -e);  // 5^13
      places = -e;
    }
    char raw[kDigitsSize];
    const int count = n.writeDigits(raw);
    const int zeros = count <= places ? places + 1 - count : 0;
    memset(d, '0', static_cast<size_t>(zeros));
    memcpy(d + zeros, raw, static_cast<size_t>(count));
    length = zeros + count;
  }

  // Rounded to `precision` places, half to even on the exact digits.
  if (precision < places) {
    const int keep = length - places + precision;  // digits that stay
    const char firstDropped = d[keep];
    bool restNonZero = false;
    for (int i = keep + 1; i < length && !restNonZero; ++i) restNonZero = d[i] != '0';
    const bool odd = (d[keep - 1] - '0') % 2 == 1;
    length = keep;
    places = precision;
    if (firstDropped > '5' || (firstDropped == '5' && (restNonZero || odd))) {
      int i = keep - 1;
      while (i >= 0 && d[i] == '9') d[i--] = '0';
      if (i >= 0) {
        ++d[i];
      } else {
        --d;  // the carry takes the spare place in front
        d[0] = '1';
        ++length;
      }
    }
  }

  const int whole = length - places;
  const int needed = whole + (precision > 0 ? 1 + precision : 0);
  if (!room(needed)) return {last, errc::value_too_large};
  memcpy(out, d, static_cast<size_t>(whole));
  out += whole;
  if (precision > 0) {
    *out++ = '.';
    memcpy(out, d + whole, static_cast<size_t>(places));
    memset(out + places, '0', static_cast<size_t>(precision - places));
    out += precision;
  }
  return {out, errc{}};
}

}  // namespace std
