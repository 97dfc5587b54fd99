#pragma once
// Whole results texts in tests: cut into their CR LF lines, and a
// fingerprint that tells two texts of the same size apart.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/gbk.h"

namespace quenzar::testing {

// FNV-1a over the bytes.
inline std::uint64_t fingerprint(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// The lines of a results text, each with its CR LF; text after the last
// CR LF fails the test.
inline std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string_view::npos; start = end + 2) {
    lines.emplace_back(text.substr(start, end + 2 - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

// The results of the two runs with the layout's own inputs, as every build
// must give them byte for byte: the default crystal search (方式0 checked)
// and the 方式2 table.
struct ExpectedRun {
  const char* start;  // the button that starts it
  const char* mode;   // the radio button checked first
  std::size_t lines, bytes;
  std::uint64_t fingerprint;
  const char* first;  // UTF-8
  const char* last;
};

inline constexpr ExpectedRun kDefaultSearch{
    "开始计算", "方式0", 1201, 67256, 0xe15ac77032ee45b0ull,
    "晶振频率:23.9400MHz  定时器值:231  输出频率:39.9000KHz\r\n",
    "晶振频率:24.0600MHz  定时器值:231  输出频率:40.1000KHz\r\n"};
inline constexpr ExpectedRun kMode2Table{
    "开始计算1", "方式2", 8192, 457753, 0xc607382b76b154dbull,
    "晶振频率:24.0000MHz  定时器值:8191  输出频率:1000.0000KHz\r\n",
    "晶振频率:24.0000MHz  定时器值:0  输出频率:0.1221KHz\r\n"};

// Holds a whole results text against the expected run, byte for byte.
inline void expectRunText(std::string_view text, const ExpectedRun& expected) {
  const std::vector<std::string> lines = linesOf(text);
  ASSERT_EQ(expected.lines, lines.size());
  EXPECT_EQ(gbk(expected.first), lines.front());
  EXPECT_EQ(gbk(expected.last), lines.back());
  EXPECT_EQ(expected.bytes, text.size());
  EXPECT_EQ(expected.fingerprint, fingerprint(text));
}

}  // namespace quenzar::testing
