// A copy from the results box reaches the page in pieces of UTF-16: no
// piece may end between the two bytes of a character, whatever the piece
// size and wherever the store's blocks end.

#include <gtest/gtest.h>

#include <string>

#include "box/text_store.h"
#include "web/gbk_text.h"
#include "web/results_box.h"

namespace quenzar::web {
namespace {

TEST(ResultsPieces, NeverCutACharacterInTwo) {
  // 晶振频率 (two bytes each), then ASCII, then "|" as the trail byte of 晐,
  // and a lead byte at the very end whose trail never came.
  const std::string text = toGbk(u"晶振频率:24.0000MHz 晐|\r\n") + toGbk(u"晶振") + "x\xb6";
  for (std::uint32_t blockBytes : {3u, 4u, 7u, 1024u}) {
    TextStore store(blockBytes);
    for (char c : text) store.append(std::string(1, c));
    for (std::size_t size = 1; size <= text.size() + 1; ++size) {
      Utf16Pieces pieces(store.snapshot(0, store.size()), size);
      std::u16string joined;
      while (pieces.next(joined)) {
      }
      EXPECT_EQ(fromGbk(text), joined) << "blocks of " << blockBytes << ", pieces of " << size;
    }
  }
}

}  // namespace
}  // namespace quenzar::web
