#pragma once
// Characters of GBK text (code page 936): a lead byte 0x81 to 0xFE with a
// trail byte 0x40 to 0x7E or 0x80 to 0xFE after it is one character; every
// other byte is a character of its own (ASCII, the euro sign 0x80, and a
// lead byte that no trail byte follows). A CR LF line break counts as one
// character too, so that the caret never stands inside it.
//
// Trail bytes overlap ASCII and lead bytes, so a text read backwards is
// ambiguous until a byte that can only end a character: any byte below
// 0x81 (or 0xFF) ends one, so the character before a position is found by
// counting the lead-capable bytes back to such a byte. LF is such a byte,
// so the search never leaves its line.
//
// The functions take any text with size() and byteAt(position), such as a
// TextStore or the adapter for contiguous bytes below.

#include <cstdint>
#include <string_view>

namespace quenzar::gbk {

constexpr bool isLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
constexpr bool isTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE); }

// Contiguous bytes as a text for the functions below.
struct Bytes {
  std::string_view bytes;
  std::uint64_t size() const { return bytes.size(); }
  unsigned char byteAt(std::uint64_t at) const { return static_cast<unsigned char>(bytes[at]); }
};

// The length of the character at a boundary: 1, or 2 for a two-byte
// character. A CR LF counts as two bytes of one character only where
// asked (line breaks inside a line's text do not occur).
template <typename Text>
unsigned charLength(const Text& text, std::uint64_t at, bool crLfIsOne = true) {
  const unsigned char b = text.byteAt(at);
  if (at + 1 >= text.size()) return 1;
  const unsigned char next = text.byteAt(at + 1);
  if (isLeadByte(b) && isTrailByte(next)) return 2;
  if (crLfIsOne && b == '\r' && next == '\n') return 2;
  return 1;
}

// The boundary after the character at a boundary (size() stays).
template <typename Text>
std::uint64_t nextBoundary(const Text& text, std::uint64_t at) {
  return at >= text.size() ? text.size() : at + charLength(text, at);
}

// The boundary before a boundary (0 stays).
template <typename Text>
std::uint64_t previousBoundary(const Text& text, std::uint64_t at) {
  if (at == 0) return 0;
  if (at >= 2 && text.byteAt(at - 1) == '\n' && text.byteAt(at - 2) == '\r') return at - 2;
  const unsigned char last = text.byteAt(at - 1);
  // The lead-capable bytes that run back from the one before the last (or
  // from the last itself, when it is lead-capable): they pair up from the
  // first of them, which starts a character.
  std::uint64_t runEnd = isLeadByte(last) ? at : at - 1;
  std::uint64_t runStart = runEnd;
  while (runStart > 0 && isLeadByte(text.byteAt(runStart - 1))) --runStart;
  if (isLeadByte(last)) {
    // A pair ends at `at` when the run has an even length; otherwise the
    // last byte is a lead byte whose trail never came.
    return (at - runStart) % 2 == 0 ? at - 2 : at - 1;
  }
  // The last byte is a trail of the pair before it when an odd run ends
  // right before it (its last byte is then a lead left over).
  return isTrailByte(last) && (runEnd - runStart) % 2 == 1 ? at - 2 : at - 1;
}

// Classes of characters for words: a double-click selects a run of one
// class, Ctrl with an arrow moves over one.
enum class CharClass { space, lineBreak, word, punctuation, wide };

inline CharClass classOf(std::string_view character) {
  const auto b = static_cast<unsigned char>(character.front());
  if (character.size() == 2) return b == '\r' ? CharClass::lineBreak : CharClass::wide;
  if (b == '\n' || b == '\r') return CharClass::lineBreak;
  if (b == ' ' || b == '\t') return CharClass::space;
  // A number such as 24.0000 and its unit are one word.
  if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_' ||
      b == '.') {
    return CharClass::word;
  }
  return b >= 0x80 ? CharClass::wide : CharClass::punctuation;
}

}  // namespace quenzar::gbk
