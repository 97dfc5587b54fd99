// UTF-8 as the program reads it, the one rule behind quenzar-cli's
// conversions and the page's fixed texts.

#include <gtest/gtest.h>

#include <string>

#include "unicode/utf8.h"

namespace quenzar {
namespace {

TEST(Utf8, FirstCharacterTakesAFirstByteAndTheContinuationBytesItAsksFor) {
  // A length of 0 marks a rejected sequence; the table pairs it with code 0.
  const struct {
    const char* name;
    std::string text;
    std::size_t length;
    char32_t code;
  } cases[] = {
      {"ASCII", "A晶", 1, U'A'},
      {"two bytes", "\xC2\xB5s", 2, U'µ'},
      {"three bytes", "晶振", 3, U'晶'},
      {"four bytes", "\xF0\x9F\x98\x80", 4, U'\U0001F600'},
      {"first byte of an overlong form", "\xC0\x80", 0, 0},
      {"continuation byte first", "\x80" "A", 0, 0},
      {"beyond U+10FFFF", "\xF5\x80\x80\x80", 0, 0},
      {"cut short", "\xE6\x99", 0, 0},
      {"ASCII where a continuation byte must be", "\xE6" "AB", 0, 0},
      {"empty", "", 0, 0},
  };
  // Each case starts at the text's first byte, so "A晶" yields only the A.
  for (const auto& c : cases) {
    const utf8::Character character = utf8::firstCharacter(c.text);
    EXPECT_EQ(c.length, character.length) << c.name;
    // The code of a rejected sequence is not compared, only its zero length.
    if (c.length != 0) {
      EXPECT_EQ(c.code, character.code) << c.name;
    }
  }
}

}  // namespace
}  // namespace quenzar
