#pragma once
// UTF-8 as the program reads it: a first byte that says how many bytes its
// character has, and that many minus one continuation bytes after it. The
// source's literals, the command line's texts and the terminal's are
// UTF-8; what a character's code point means is the converters' matter.

#include <cstddef>
#include <string_view>

namespace quenzar::utf8 {

// The bytes of the character that starts with this byte: 1 to 4, or 0 when
// the byte starts none (a continuation byte, C0, C1, F5 to FF).
constexpr std::size_t sequenceLength(unsigned char first) {
  if (first < 0x80) return 1;
  if (first >= 0xC2 && first <= 0xDF) return 2;
  if (first >= 0xE0 && first <= 0xEF) return 3;
  if (first >= 0xF0 && first <= 0xF4) return 4;
  return 0;
}

constexpr bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

struct Character {
  std::size_t length = 0;  // bytes; 0 when the text starts with no whole character
  char32_t code = 0;
};

// The character at the start of text: a first byte and all the
// continuation bytes it asks for. The bytes are taken as they are: a
// converter finds out whether the character exists.
Character firstCharacter(std::string_view text);

}  // namespace quenzar::utf8
