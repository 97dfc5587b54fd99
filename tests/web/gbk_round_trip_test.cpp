// The page's GBK converter as this build compiles it: every code the
// desktop programs read comes back as the same bytes, and what GBK lacks
// becomes "?" per UTF-16 unit. (Natively, page_gbk_tests holds the same
// table against the Linux window's converter.)

#include <gtest/gtest.h>

#include <string>

#include "web/gbk_text.h"

namespace quenzar::web {
namespace {

TEST(PageGbkHere, EveryCodeComesBackAsItsBytes) {
  int codes = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
      const std::u16string read = fromGbk(code);
      ASSERT_EQ(1u, read.size());
      ASSERT_EQ(code, toGbk(read));
      ++codes;
    }
  }
  EXPECT_EQ(23940, codes);
  EXPECT_EQ(u"\u20AC", fromGbk("\x80"));
  EXPECT_EQ("\x80\xFF", toGbk(fromGbk("\x80\xFF")));
}

TEST(PageGbkHere, WritesQuestionMarksForWhatGbkLacks) {
  EXPECT_EQ("\xBE\xA7\xD5\xF1:", toGbk(u"晶振:"));
  EXPECT_EQ("??", toGbk(u"\U0001F600"));
  EXPECT_EQ("?", toGbk(u"\uD55C"));
}

}  // namespace
}  // namespace quenzar::web
