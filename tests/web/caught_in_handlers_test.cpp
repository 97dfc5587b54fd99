// Memory that cannot be had in a run or a save: the handlers catch
// std::bad_alloc, and in this build only the procedures that the build
// names can catch at all (cmake/emscripten.cmake). A run must still stop
// and report, and a save must say why it failed.

#include <gtest/gtest.h>

#include <new>

#include "handlers/crystal_search.h"
#include "handlers/output_table.h"
#include "handlers/save_buttons.h"
#include "seam/control_names.h"
#include "support/fake_controls.h"
#include "support/fake_desktop.h"
#include "support/gbk.h"
#include "support/started_window.h"

namespace quenzar::testing {
namespace {

// Controls whose next progress title, or whose results text when read,
// cannot be had.
class ShortOfMemory : public FakeControls {
 public:
  void setText(std::string_view control, std::string_view gbkText) override {
    if (control == kMainWindow && failTitle) {
      failTitle = false;
      throw std::bad_alloc();
    }
    FakeControls::setText(control, gbkText);
  }
  std::string text(std::string_view control) override {
    if (control == control::kResults && failRead) throw std::bad_alloc();
    return FakeControls::text(control);
  }
  bool failTitle = false;
  bool failRead = false;
};

class CaughtInHandlers : public ::testing::Test {
 protected:
  void SetUp() override {
    startWindow(controls);
  }
  ShortOfMemory controls;
  FakeDesktop desktop;
};

TEST_F(CaughtInHandlers, RunsStopAndReportTheFullBox) {
  for (void (*run)() : {&onSearchStartClicked, &onTableStartClicked}) {
    desktop.boxes.clear();
    controls.failTitle = true;
    run();
    ASSERT_EQ(2u, desktop.boxes.size());
    EXPECT_EQ(gbk("完成，共花费了0秒！"), desktop.boxes[0].gbkText);
    EXPECT_EQ(BoxIcon::error, desktop.boxes[1].icon);
    EXPECT_NE(std::string::npos, desktop.boxes[1].gbkText.find(gbk("结果太多")));
  }
}

TEST_F(CaughtInHandlers, SaveSaysWhyItFailed) {
  desktop.answers.push_back(chosenFile("结果.txt"));
  controls.failRead = true;
  onSearchSaveClicked();
  EXPECT_TRUE(desktop.writes.empty());
  ASSERT_EQ(1u, desktop.boxes.size());
  EXPECT_NE(std::string::npos, desktop.boxes[0].gbkText.find(gbk("内存不够")));
}

}  // namespace
}  // namespace quenzar::testing
