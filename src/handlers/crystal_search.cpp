#include "handlers/crystal_search.h"

#include <new>
#include <string_view>

#include "calc/band_search.h"
#include "calc/working_variables.h"
#include "results/run_report.h"
#include "results/run_results.h"
#include "seam/control_access.h"
#include "seam/control_names.h"
#include "text/parse_number.h"

namespace quenzar {
namespace {

double inputNumber(std::string_view control) { return parseNumber(getText(control)); }

// The search's texts go to the window: the title of each crystal, and each
// line at the end of the results box until the box is full.
class ResultsBox final : public SearchOutput {
 public:
  void setTitle(std::string_view gbkText) override { setProgressTitle(gbkText); }
  bool appendLine(std::string_view gbkText) override { return appendResults(gbkText); }
};

}  // namespace

void onSearchStartClicked() {
  clearResults();
  runStartTime = readClock();
  crystalMHz = inputNumber(control::kStartCrystal);
  endCrystalMHz = inputNumber(control::kEndCrystal);
  stepMHz = inputNumber(control::kStep);
  lowerKHz = inputNumber(control::kLower);
  upperKHz = inputNumber(control::kUpper);
  try {
    ResultsBox box;
    searchCrystals(box);
  } catch (const std::bad_alloc&) {
    markResultsFull();  // a title or a line whose memory could not be had
  }
  reportRunTime();
}

}  // namespace quenzar
