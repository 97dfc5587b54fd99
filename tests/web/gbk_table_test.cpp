// The page's code page 936 table against the Linux window's converter, for
// every code and every character: the page reads and writes the window's
// texts, and so the saved files, exactly as the desktop program does.

#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "qt/gbk_text.h"
#include "web/gbk_text.h"

namespace quenzar {
namespace {

std::u16string desktopReads(const std::string& bytes) {
  return quenzar::qt::fromGbk(bytes).toStdU16String();
}

std::string desktopWrites(const std::u16string& text) {
  return quenzar::qt::toGbk(QString::fromStdU16String(text));
}

// Every single byte above ASCII and every lead-trail pair.
std::vector<std::string> everyCode() {
  std::vector<std::string> codes;
  for (int b = 0x80; b <= 0xFF; ++b) codes.emplace_back(1, static_cast<char>(b));
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  return codes;
}

// The bytes as hex, for messages.
std::string hex(const std::string& bytes) {
  std::string out;
  for (const unsigned char b : bytes) out += "0123456789ABCDEF"[b >> 4], out += "0123456789ABCDEF"[b & 15];
  return out;
}

TEST(PageGbk, ReadsEveryCodeAsTheDesktopAndWritesItBack) {
  int readable = 0;
  for (const std::string& code : everyCode()) {
    const std::u16string page = web::fromGbk(code);
    ASSERT_EQ(desktopReads(code), page) << hex(code);
    if (page.size() != 1 || page == u"\uFFFD") continue;  // a lead byte without its trail
    ++readable;
    ASSERT_EQ(code, web::toGbk(page)) << hex(code);
  }
  // 0x80, 0xFF and all 23,940 double-byte codes.
  EXPECT_EQ(23942, readable);
}

TEST(PageGbk, ReadsBrokenTextsAsTheDesktop) {
  for (const std::string bytes : {"A\x81", "\x81\x30", "\x81\x7F", "\x81\xFF", "\x81\x30" "A", "\xB0\xA1\xB0"}) {
    EXPECT_EQ(desktopReads(bytes), web::fromGbk(bytes)) << hex(bytes);
  }
}

TEST(PageGbk, WritesEveryCharacterAsTheDesktop) {
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c < 0xE000) continue;
    // The Linux toolkit drops a byte-order mark (either way round) at the
    // start of a text, a matter of its Unicode, not of code page 936, which
    // has no form for either: the page writes "?", as the Windows program.
    if (c == 0xFEFF || c == 0xFFFE) {
      EXPECT_EQ("?", web::toGbk(std::u16string(1, static_cast<char16_t>(c))));
      continue;
    }
    const std::u16string one(1, static_cast<char16_t>(c));
    ASSERT_EQ(desktopWrites(one), web::toGbk(one)) << std::hex << "U+" << static_cast<unsigned>(c);
  }
}

TEST(PageGbk, WritesQuestionMarksAsTheDesktop) {
  const std::u16string loneHigh(1, char16_t{0xD83D});
  const std::u16string loneLow = u"A" + std::u16string(1, char16_t{0xDE00}) + u"B";
  for (const std::u16string& text : {std::u16string(u"\U0001F600"),
                                     std::u16string(u"\u20AC\U0001F600\u5434"), loneHigh, loneLow,
                                     std::u16string(u"\uD55C"), std::u16string(u"KHz 0.025\r\n")}) {
    EXPECT_EQ(desktopWrites(text), web::toGbk(text));
  }
}

}  // namespace
}  // namespace quenzar
