// Typed text to a double, in three stages: the text is normalised (full-width
// GBK forms to ASCII), scanned into a NumberToken, and the token is turned
// into the nearest double with ties toward zero. Each stage is one pass over
// the text, so a text of any length takes time in proportion to it.

#include <cstdint>
#include <string>
#include <string_view>

#include "text/nearest_double.h"
#include "text/parse_number.h"

namespace quenzar {
namespace {

// GBK lead byte A3 holds the full-width forms of ASCII 0x21..0x7E, trail byte
// = ASCII + 0x80. Lead byte A1 holds the ideographic space (A1A1), the
// full-width tilde (A1AB) and the white and black stars (A1EE, A1EF).
constexpr unsigned char kFullWidthLead = 0xA3;
constexpr unsigned char kSymbolLead = 0xA1;

char asciiFormOf(unsigned char lead, unsigned char trail) {
  if (lead == kFullWidthLead && trail >= 0xA1 && trail <= 0xFE) return static_cast<char>(trail - 0x80);
  if (lead == kSymbolLead) {
    if (trail == 0xA1) return ' ';
    if (trail == 0xAB) return '~';
    if (trail == 0xEE || trail == 0xEF) return '*';
  }
  return '\0';
}

// Each double-byte character with an ASCII form becomes that character; other
// double-byte characters are copied whole; a lead byte at the very end is dropped.
std::string normalizeWidth(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out.push_back(static_cast<char>(lead));
      continue;
    }
    if (i + 1 == text.size()) break;
    const auto trail = static_cast<unsigned char>(text[++i]);
    if (const char ascii = asciiFormOf(lead, trail); ascii != '\0') {
      out.push_back(ascii);
    } else {
      out.push_back(static_cast<char>(lead));
      out.push_back(static_cast<char>(trail));
    }
  }
  return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }  // TAB LF VT FF CR

// A scanned number: value = (negative ? -1 : 1) x significand x 10^exponent,
// where significand holds at most kMaxDigits digits without leading zeros
// (empty for a zero value). The number's text is [start, end) of the
// scanned text, its sign included.
struct NumberToken {
  bool hasMantissa = false;
  bool negative = false;
  std::string significand;
  std::int64_t exponent = 0;
  std::size_t start = 0, end = 0;
};

// Only the first 24 significant digits take part in the value; the digits
// after them only shift the magnitude.
constexpr std::size_t kMaxDigits = 24;
// A written exponent saturates here. The digit counts that correct it are
// bounded by the length of the text, far below this, so a saturated
// exponent still lies far outside the double range after the correction,
// and the sums cannot overflow.
constexpr std::int64_t kWrittenExponentCap = 100'000'000'000'000'000;

NumberToken scanNumber(std::string_view s) {
  NumberToken token;
  std::size_t i = 0;
  while (i < s.size() && isSpace(s[i])) ++i;
  token.start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) token.negative = s[i++] == '-';

  std::int64_t placesAfterPoint = 0;
  std::int64_t droppedDigits = 0;  // significant digits past the cap
  std::size_t mantissaDigits = 0;
  auto takeDigit = [&](char c, bool afterPoint) {
    ++mantissaDigits;
    if (afterPoint) ++placesAfterPoint;
    if (token.significand.empty() && c == '0') return;  // leading zero
    if (token.significand.size() < kMaxDigits) {
      token.significand.push_back(c);
    } else {
      ++droppedDigits;
    }
  };
  while (i < s.size() && isDigit(s[i])) takeDigit(s[i++], false);
  if (i < s.size() && s[i] == '.') {
    std::size_t j = i + 1;
    while (j < s.size() && isDigit(s[j])) takeDigit(s[j++], true);
    // "5." is a number; "." alone is not (and then nothing was taken).
    if (mantissaDigits > 0) i = j;
  }
  token.hasMantissa = mantissaDigits > 0;
  if (!token.hasMantissa) return token;
  token.end = i;

  // The exponent counts only when its letter is followed by digits.
  std::int64_t written = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) negativeExponent = s[j++] == '-';
    if (j < s.size() && isDigit(s[j])) {
      while (j < s.size() && isDigit(s[j])) {
        const int digit = s[j++] - '0';
        written = written < kWrittenExponentCap / 10 ? written * 10 + digit : kWrittenExponentCap;
      }
      if (negativeExponent) written = -written;
      token.end = j;
    }
  }
  // Digits dropped after the point were places; those before it were magnitude.
  token.exponent = written - placesAfterPoint + droppedDigits;
  while (!token.significand.empty() && token.significand.back() == '0') {
    token.significand.pop_back();
    ++token.exponent;
  }
  return token;
}

}  // namespace

NumberReading readNumber(std::string_view text) {
  const NumberToken token = scanNumber(text);
  if (!token.hasMantissa) return {};  // +0 whatever sign was written
  const double magnitude = token.significand.empty() ? 0.0 : nearestDouble(token.significand, token.exponent);
  return {token.negative ? -magnitude : magnitude, token.start == 0 && token.end == text.size()};
}

double parseNumber(std::string_view gbkText) { return readNumber(normalizeWidth(gbkText)).value; }

}  // namespace quenzar
