// A run whose results no longer fit stops at the first line the box cannot
// take: every line so far kept whole, the usual report, then one box saying
// how many were kept. The next run starts from an empty box.

#include <gtest/gtest.h>

#include "arithmetic/float_environment.h"
#include "handlers/crystal_search.h"
#include "handlers/output_table.h"
#include "results/run_results.h"
#include "support/fake_controls.h"
#include "support/fake_desktop.h"

namespace quenzar::testing {
namespace {

// The search of 24 MHz with every timer value a hit.
class FullResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setFloatingPointState();
    window.texts = {{"起始晶振", "24"}, {"结束晶振", "24.0003"}, {"步进", "0.0001"},
                    {"下限", "0"},     {"上限", "1e9"},        {"固定晶振", "24"}};
    window.checked["方式2"] = true;
  }
  std::size_t lines() const {
    const std::string& box = window.texts.at("编辑框1");
    std::size_t n = 0;
    for (std::size_t at = 0; (at = box.find("\r\n", at)) != std::string::npos; at += 2) ++n;
    return n;
  }

  FakeControls window;
  FakeDesktop desktop;
};

TEST_F(FullResultsTest, SearchStopsAtTheFirstRefusedLineAndSaysHowManyWereKept) {
  onSearchStartClicked();
  const std::string whole = window.texts["编辑框1"];
  ASSERT_EQ(4u * 256u, lines());  // four crystals, every value a hit
  ASSERT_EQ(1u, desktop.boxes.size());

  // Room for 300 lines and a few bytes of the next.
  std::size_t end = 0;
  for (int n = 0; n < 300; ++n) end = whole.find("\r\n", end) + 2;
  window.boxCapacity = end + 20;
  desktop.boxes.clear();
  onSearchStartClicked();
  EXPECT_EQ(300u, lines());
  EXPECT_EQ(whole.substr(0, window.texts["编辑框1"].size()), window.texts["编辑框1"]);
  EXPECT_EQ(300u, resultLinesKept());
  ASSERT_EQ(2u, desktop.boxes.size());
  EXPECT_EQ(gbk("完成，共花费了0秒！"), desktop.boxes[0].gbkText);
  EXPECT_EQ(gbk("完成，共花费了0秒！"), window.texts[std::string(kMainWindow)]);
  EXPECT_EQ(gbk("结果太多，内存放不下，计算已停止。\r\n结果框里保留了前 300 行。\r\n"
                "缩小输出频率范围或晶振范围，就能得到全部结果。\r\n"),
            desktop.boxes[1].gbkText);
  EXPECT_EQ(gbk("结果太多"), desktop.boxes[1].gbkTitle);
  EXPECT_EQ(BoxIcon::error, desktop.boxes[1].icon);

  // Room again: the next run is whole, with the usual single box.
  window.boxCapacity = SIZE_MAX;
  desktop.boxes.clear();
  onSearchStartClicked();
  EXPECT_EQ(whole, window.texts["编辑框1"]);
  EXPECT_FALSE(resultsFull());
  EXPECT_EQ(1u, desktop.boxes.size());
}

TEST_F(FullResultsTest, TableStopsTooAndTheMemoryLimitCountsLikeTheBox) {
  // 6 MiB of usable memory leaves 256 KiB of results: part of 方式2's 8192 lines.
  desktop.memory = std::uint64_t{6} << 20;
  onTableStartClicked();
  const std::size_t kept = lines();
  EXPECT_GT(kept, 1000u);
  EXPECT_LT(kept, 8192u);
  EXPECT_LE(window.texts["编辑框1"].size(), 256u * 1024u);
  EXPECT_TRUE(window.texts["编辑框1"].ends_with("KHz\r\n"));
  EXPECT_EQ(kept, resultLinesKept());
  ASSERT_EQ(2u, desktop.boxes.size());
  EXPECT_NE(std::string::npos,
            desktop.boxes[1].gbkText.find(gbk("前 " + std::to_string(kept) + " 行")));
}

}  // namespace
}  // namespace quenzar::testing
