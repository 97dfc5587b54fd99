// Character boundaries of GBK text: the same found walking backwards as
// walking forwards, over texts made of the bytes that make it ambiguous.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "box/gbk_chars.h"

namespace quenzar::testing {
namespace {

// Collects 0 and each offset nextBoundary returns, stepping on from the last one, until an offset
// reaches the text's size.
std::set<std::uint64_t> forwardBoundaries(const gbk::Bytes& text) {
  std::set<std::uint64_t> found{0};
  for (std::uint64_t at = 0; at < text.size();) found.insert(at = gbk::nextBoundary(text, at));
  return found;
}

// The mirror walk: starts from the size and collects each offset previousBoundary returns until
// one is 0.
std::set<std::uint64_t> backwardBoundaries(const gbk::Bytes& text) {
  std::set<std::uint64_t> found{text.size()};
  for (std::uint64_t at = text.size(); at > 0;) found.insert(at = gbk::previousBoundary(text, at));
  return found;
}

// Each row lists all boundaries, both ends included, which both walks must find exactly. Literals
// are split, as in "\x81\x40" "A", because a hex escape would otherwise take the A as one more hex
// digit.
TEST(GbkChars, CharactersOfKnownTexts) {
  struct Row {
    const char* name;
    std::string bytes;
    std::set<std::uint64_t> boundaries;
  } rows[] = {
      {"ascii", "ab", {0, 1, 2}},
      {"two Chinese characters", "\xbe\xa7\xd5\xf1", {0, 2, 4}},
      {"trail byte in the ASCII range", "\x81\x40" "A", {0, 2, 3}},
      {"trail byte 0x80", "x\x81\x80", {0, 1, 3}},
      {"lead byte without a trail at the end", "a\xb0", {0, 1, 2}},
      {"lead byte before a line break", "\xb0\r\nb", {0, 1, 3, 4}},
      {"euro sign and 0xFF alone", "\x80\xff", {0, 1, 2}},
      {"CR LF is one, a lone CR or LF is one", "a\r\n\rb\n", {0, 1, 3, 4, 5, 6}},
      {"odd run of lead bytes before ASCII", "\xb0\xb0\xb0" "A", {0, 2, 4}},
  };
  for (const Row& row : rows) {
    const gbk::Bytes text{row.bytes};
    EXPECT_EQ(row.boundaries, forwardBoundaries(text)) << row.name;
    EXPECT_EQ(row.boundaries, backwardBoundaries(text)) << row.name;
  }
}

// Random texts of 0 to 11 bytes drawn from bytes that make boundaries ambiguous; the fixed seed
// makes a failure repeat, and the failing bytes are printed.
TEST(GbkChars, BackwardsAgreesWithForwardsOnRandomTexts) {
  const std::string alphabet = "a@~\r\n\x40\x7e\x7f\x80\x81\xa1\xb0\xfe\xff";
  std::mt19937 random(936);
  for (int i = 0; i < 20000; ++i) {
    std::string bytes;
    const std::size_t length = random() % 12;
    for (std::size_t j = 0; j < length; ++j) bytes += alphabet[random() % alphabet.size()];
    const gbk::Bytes text{bytes};
    ASSERT_EQ(forwardBoundaries(text), backwardBoundaries(text)) << ::testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace quenzar::testing
