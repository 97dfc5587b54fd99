// The results box's text goes to the page in pieces: no piece may end
// between the two bytes of a character, whatever the piece size.

#include <gtest/gtest.h>

#include <string>

#include "app/web/gbk_text.h"
#include "app/web/results_box.h"

namespace quenzar::web {
namespace {

TEST(ResultsPieces, NeverCutACharacterInTwo) {
  // 晶振频率 (two bytes each), then ASCII, then "|" as the trail byte of 晐.
  const std::string text = toGbk(u"晶振频率:24.0000MHz 晐|\r\n") + toGbk(u"晶振") + "x";
  for (std::size_t size = 1; size <= text.size() + 1; ++size) {
    std::u16string joined;
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = pieceEnd(text, start, size);
      ASSERT_GT(end, start);
      joined += fromGbk(std::string_view(text).substr(start, end - start));
      start = end;
    }
    EXPECT_EQ(fromGbk(text), joined) << "pieces of " << size;
  }
}

}  // namespace
}  // namespace quenzar::web
