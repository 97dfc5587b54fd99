// The results limit is for a box that holds its text in memory. A box that
// passes each line on at once holds none, and its runs go to the end.

#include <gtest/gtest.h>

#include "handlers/crystal_search.h"
#include "results/run_results.h"
#include "support/fake_controls.h"
#include "support/fake_desktop.h"
#include "support/result_text.h"
#include "support/started_window.h"

namespace quenzar::testing {
namespace {

// A results box that passes its lines on, as the command line's does.
class PassingOnControls : public FakeControls {
 public:
  bool holdsAppendedText(std::string_view) override { return false; }
};

template <typename Box>
void runDefaultSearchWithLittleMemory(Box& controls, FakeDesktop& desktop) {
  startWindow(controls);
  desktop.memory = 24 * 1000;  // room for 1000 bytes of held text
  onSearchStartClicked();
}

TEST(UnheldResults, ABoxThatHoldsItsTextStopsAtTheLimit) {
  FakeControls controls;
  FakeDesktop desktop;
  runDefaultSearchWithLittleMemory(controls, desktop);
  EXPECT_TRUE(resultsFull());
  EXPECT_LE(controls.texts["编辑框1"].size(), 1000u);
  EXPECT_EQ(2u, desktop.boxes.size());  // the time, then the lines kept
}

TEST(UnheldResults, ABoxThatPassesItsLinesOnGetsTheWholeRun) {
  PassingOnControls controls;
  FakeDesktop desktop;
  runDefaultSearchWithLittleMemory(controls, desktop);
  EXPECT_FALSE(resultsFull());
  expectRunText(controls.texts["编辑框1"], kDefaultSearch);
  EXPECT_EQ(1u, desktop.boxes.size());
}

}  // namespace
}  // namespace quenzar::testing
