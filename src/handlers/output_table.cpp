#include "handlers/output_table.h"

#include <cstdint>
#include <new>
#include <string_view>

#include "calc/count_modes.h"
#include "calc/result_line.h"
#include "calc/timer_math.h"
#include "calc/working_variables.h"
#include "results/run_report.h"
#include "results/run_results.h"
#include "seam/control_access.h"
#include "seam/control_names.h"
#include "text/parse_number.h"

namespace quenzar {
namespace {

// "正在计算定时器值为某值时输出的频率."
constexpr std::string_view kTableTitle =
    "\xd5\xfd\xd4\xda\xbc\xc6\xcb\xe3\xb6\xa8\xca\xb1\xc6\xf7\xd6\xb5\xce\xaa\xc4\xb3\xd6\xb5"
    "\xca\xb1\xca\xe4\xb3\xf6\xb5\xc4\xc6\xb5\xc2\xca\x2e";

// False when the results box is full.
bool listMode(const CountMode& mode) {
  for (timerCount = highestValue(mode); timerCount >= 0; timerCount -= mode.tableStep) {
    computeOutput(mode.modulus, timerCount);
    if (!appendResults(formatResultLine(crystalMHz, timerCount, outputKHz))) return false;
  }
  return true;
}

void listCheckedModes() {
  // Each button is read only when the block before it has finished.
  for (const CountMode& mode : kCountModes) {
    if (isChecked(control::kModeButtons[mode.number]) && !listMode(mode)) return;
  }
}

}  // namespace

void onTableStartClicked() {
  clearResults();
  runStartTime = readClock();
  crystalMHz = parseNumber(getText(control::kFixedCrystal));
  computeCycle();
  try {
    setProgressTitle(kTableTitle);
    listCheckedModes();
  } catch (const std::bad_alloc&) {
    markResultsFull();  // a line whose memory could not be had
  }
  reportRunTime();
}

}  // namespace quenzar
