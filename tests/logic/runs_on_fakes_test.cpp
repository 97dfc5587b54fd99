// The two runs with the layout's own inputs, on the fakes of the two
// interfaces: no window, so every toolchain that builds these tests (clang
// with libc++, ARM, Windows) holds its digits against the same bytes as the
// real windows do.

#include <gtest/gtest.h>

#include "handlers/crystal_search.h"
#include "handlers/output_table.h"
#include "seam/control_names.h"
#include "support/fake_controls.h"
#include "support/fake_desktop.h"
#include "support/gbk.h"
#include "support/result_text.h"
#include "support/started_window.h"

namespace quenzar::testing {
namespace {

class RunOnFakes : public ::testing::TestWithParam<ExpectedRun> {
 protected:
  void SetUp() override {
    // As start-up leaves them: the layout's texts and checks, then created.
    startWindow(controls);
  }
  FakeControls controls;
  FakeDesktop desktop;
};

TEST_P(RunOnFakes, GivesTheWindowsBytes) {
  const ExpectedRun& expected = GetParam();
  for (const char* mode : {"方式0", "方式1", "方式2"}) controls.checked[mode] = mode == std::string(expected.mode);
  if (expected.start == std::string("开始计算")) {
    onSearchStartClicked();
  } else {
    onTableStartClicked();
  }
  const std::string& text = controls.texts["编辑框1"];
  expectRunText(text, expected);
  EXPECT_EQ(gbk("完成，共花费了0秒！"), controls.texts[std::string(kMainWindow)]);
}

INSTANTIATE_TEST_SUITE_P(Runs, RunOnFakes, ::testing::Values(kDefaultSearch, kMode2Table),
                         [](const auto& info) { return info.index == 0 ? "DefaultSearch" : "Mode2Table"; });

}  // namespace
}  // namespace quenzar::testing
