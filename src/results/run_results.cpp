#include "results/run_results.h"

#include "results/results_limit.h"
#include "seam/control_access.h"
#include "seam/control_names.h"
#include "seam/desktop.h"

namespace quenzar {
namespace {

// What the runs have put into the box since it was last emptied. The box
// is emptied at the start of every run, so this is the run's results text.
struct Fill {
  std::uint64_t bytes = 0;
  std::uint64_t lines = 0;
  std::uint64_t limit = UINT64_MAX;  // no run yet: nothing to hold back
  bool full = false;
};
Fill fill;

}  // namespace

void clearResults() {
  setText(control::kResults, "");
  const bool held = controls().holdsAppendedText(control::kResults);
  fill = Fill{0, 0, held ? resultsTextLimit(desktop().usableMemory()) : UINT64_MAX, false};
}

bool appendResults(std::string_view gbkText) {
  if (fill.full || gbkText.size() > fill.limit - fill.bytes) {
    fill.full = true;
    return false;
  }
  if (!controls().appendToEnd(control::kResults, gbkText)) {
    fill.full = true;
    return false;
  }
  fill.bytes += gbkText.size();
  ++fill.lines;
  return true;
}

void markResultsFull() { fill.full = true; }

std::uint64_t resultLinesKept() { return fill.lines; }
bool resultsFull() { return fill.full; }

void setProgressTitle(std::string_view gbkText) { setText(kMainWindow, gbkText); }

}  // namespace quenzar
