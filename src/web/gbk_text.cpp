#include "web/gbk_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "unicode/utf8.h"
#include "web/gbk_table.h"

namespace quenzar::web {
namespace {

using namespace gbk_table;

// Besides ASCII, code page 936 reads two single bytes: 0x80 as the euro
// sign and 0xFF as a character of the private use area.
constexpr unsigned char kEuroByte = 0x80;
constexpr char16_t kEuro = 0x20AC;
constexpr unsigned char kLastByte = 0xFF;
constexpr char16_t kLastByteCharacter = 0xF8F5;
constexpr char16_t kReplacement = 0xFFFD;


char16_t doubleByte(unsigned char lead, unsigned char trail) {
  if (trail < kFirstTrail || trail >= kFirstTrail + kTrails) return 0;
  return kDoubleByte[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)];
}

// UTF-16 unit to its code: below 0x100 a single byte, else lead * 256 +
// trail; 0 where GBK has none. Made once from the table, on first use.
const std::array<std::uint16_t, 0x10000>& writingTable() {
  static const auto* table = [] {
    auto* codes = new std::array<std::uint16_t, 0x10000>{};
    for (int unit = 0; unit < 0x80; ++unit) (*codes)[unit] = static_cast<std::uint16_t>(unit);
    (*codes)[kEuro] = kEuroByte;
    (*codes)[kLastByteCharacter] = kLastByte;
    for (int lead = 0; lead < kLeads; ++lead) {
      for (int trail = 0; trail < kTrails; ++trail) {
        const char16_t c = kDoubleByte[lead * kTrails + trail];
        if (c != 0) {
          (*codes)[c] = static_cast<std::uint16_t>((kFirstLead + lead) << 8 | (kFirstTrail + trail));
        }
      }
    }
    return codes;
  }();
  return *table;
}

}  // namespace

std::size_t appendFromGbk(std::string_view bytes, std::u16string& out) {
  const std::size_t start = out.size();
  out.resize(start + bytes.size());  // never more units than bytes
  char16_t* to = out.data() + start;
  std::size_t i = 0;
  for (; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      *to++ = static_cast<char16_t>(b);
    } else if (b == kEuroByte) {
      *to++ = kEuro;
    } else if (b == kLastByte) {
      *to++ = kLastByteCharacter;
    } else {
      // A lead byte: with a trail byte one character. Before a byte that
      // cannot be a trail byte it is unreadable, and that byte is read on
      // its own; at the end it waits for its trail byte.
      if (i + 1 == bytes.size()) break;
      const char16_t c = doubleByte(b, static_cast<unsigned char>(bytes[i + 1]));
      if (c != 0) {
        *to++ = c;
        ++i;
      } else {
        *to++ = kReplacement;
      }
    }
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return i;
}

// A lead byte at the very end, whose trail byte never came, reads as
// nothing, as the Linux window's converter reads it.
std::u16string fromGbk(std::string_view bytes) {
  std::u16string out;
  appendFromGbk(bytes, out);
  return out;
}

std::string toGbk(std::u16string_view text) {
  const auto& codes = writingTable();
  std::string out;
  out.reserve(text.size());
  for (const char16_t unit : text) {
    // A surrogate, half of a character beyond the basic plane, has no GBK
    // form: each half becomes "?", so an emoji becomes "??".
    const std::uint16_t code = codes[unit];
    if (unit != 0 && code == 0) {
      out += '?';
    } else if (code < 0x100) {
      out += static_cast<char>(code);
    } else {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    }
  }
  return out;
}

std::u16string fromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const utf8::Character character = utf8::firstCharacter(text.substr(i));
    i += std::max<std::size_t>(character.length, 1);
    char32_t c = character.length == 0 ? kReplacement : character.code;
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
  }
  return out;
}

}  // namespace quenzar::web
