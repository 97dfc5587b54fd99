#include "answers/gbk_text.h"

#include <array>
#include <cstdint>
#include <memory>

#include "unicode/utf8.h"

namespace quenzar::answers {
namespace {

constexpr std::string_view kReplacementCharacter = "\xef\xbf\xbd";  // U+FFFD

// The UTF-8 bytes of one GBK character, at most 3 (GBK lies in the basic
// plane); length 0 means not looked up yet.
struct Utf8Character {
  std::uint8_t length = 0;
  char bytes[3] = {};
};

// Indexed by lead byte x 256 + trail byte.
using CharacterTable = std::array<Utf8Character, 65536>;

CharacterTable& characterTable() {
  static const std::unique_ptr<CharacterTable> table = std::make_unique<CharacterTable>();
  return *table;
}

const Utf8Character& lookUp(unsigned lead, unsigned trail) {
  Utf8Character& entry = characterTable()[lead * 256 + trail];
  if (entry.length == 0) {
    const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    std::string utf8 = convertGbkCharacter({pair, 2});
    if (utf8.empty() || utf8.size() > sizeof entry.bytes) utf8 = kReplacementCharacter;
    entry.length = static_cast<std::uint8_t>(utf8.size());
    utf8.copy(entry.bytes, utf8.size());
  }
  return entry;
}

}  // namespace

void appendUtf8FromGbk(std::string& out, std::string_view gbk) {
  for (std::size_t i = 0; i < gbk.size();) {
    const auto lead = static_cast<unsigned char>(gbk[i]);
    if (lead < 0x80) {
      std::size_t end = i + 1;
      while (end < gbk.size() && static_cast<unsigned char>(gbk[end]) < 0x80) ++end;
      out.append(gbk, i, end - i);
      i = end;
      continue;
    }
    if (lead == 0x80 || lead == 0xFF || i + 1 == gbk.size()) {
      // Single-byte forms: the euro sign at 0x80, nothing at 0xFF, and a
      // lead byte cut off at the end.
      const std::string utf8 = convertGbkCharacter(gbk.substr(i, 1));
      out += utf8.empty() ? kReplacementCharacter : std::string_view(utf8);
      ++i;
      continue;
    }
    const Utf8Character& character = lookUp(lead, static_cast<unsigned char>(gbk[i + 1]));
    out.append(character.bytes, character.length);
    i += 2;
  }
}

std::string utf8FromGbk(std::string_view gbk) {
  std::string out;
  out.reserve(gbk.size() + gbk.size() / 2);
  appendUtf8FromGbk(out, gbk);
  return out;
}

std::string gbkFromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = utf8::firstCharacter(utf8.substr(i)).length;
    if (length == 0) {
      out += '?';
      ++i;
      continue;
    }
    if (length == 1) {
      out += utf8[i];
    } else {
      const std::string gbk = convertUtf8Character(utf8.substr(i, length));
      // Beyond the basic plane a character is two UTF-16 units, each a "?".
      out += !gbk.empty() ? gbk : length == 4 ? std::string("??") : std::string("?");
    }
    i += length;
  }
  return out;
}

}  // namespace quenzar::answers
