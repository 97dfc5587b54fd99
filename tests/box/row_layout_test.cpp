// Wrapping a line at the box's width, on a font where every ASCII
// character is 6 pixels wide and every Chinese one 12.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "box/row_layout.h"
#include "support/gbk.h"

namespace quenzar::testing {
namespace {

int fakeWidth(std::string_view character) { return character.size() == 2 ? 12 : 6; }

TEST(RowLayout, WrapsAtTheRightEdge) {
  CharWidths widths;
  widths.setMeasure(fakeWidth);
  struct Row {
    const char* name;
    std::string line;
    int width;
    std::vector<std::uint32_t> rows;
  } rows[] = {
      {"empty line", "", 60, {0}},
      {"fits exactly", "0123456789", 60, {0}},
      {"after the last space that fits", "abc def ghi", 36, {0, 4, 8}},
      {"spaces hang past the edge", "abcdef    gh", 36, {0, 10}},
      {"a word wider than the box is cut", "abcdefghij", 36, {0, 6}},
      {"Chinese breaks between any two characters", gbk("晶振频率值"), 36, {0, 6}},
      {"before and after Chinese", gbk("ab晶振"), 20, {0, 2, 4}},
      {"a tab runs to the next eight spaces", "a\tb", 50, {0, 2}},
      {"one character wider than the box stays alone", gbk("晶振"), 6, {0, 2}},
  };
  for (const Row& row : rows) EXPECT_EQ(row.rows, wrapLine(row.line, row.width, widths)) << row.name;
}

TEST(RowLayout, PositionsOfEachBoundaryAndEachWidthMeasuredOnce) {
  int measured = 0;
  CharWidths widths;
  widths.setMeasure([&measured](std::string_view character) {
    ++measured;
    return fakeWidth(character);
  });
  const RowPositions positions = rowPositions(gbk("a晶a\t"), widths);
  EXPECT_EQ((std::vector<std::uint32_t>{0, 1, 3, 4, 5}), positions.offsets);
  EXPECT_EQ((std::vector<int>{0, 6, 18, 24, 48}), positions.xs);
  EXPECT_EQ(3, measured);  // "a", "晶" and the space that sets the tab stops
  widths.setMeasure(fakeWidth);  // another font forgets them
  EXPECT_EQ(18, rowPositions(gbk("a晶"), widths).xs.back());
}

}  // namespace
}  // namespace quenzar::testing
