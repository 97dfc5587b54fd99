#include "results/run_report.h"

#include <string>
#include <string_view>

#include "calc/working_variables.h"
#include "results/run_results.h"
#include "results/run_timing.h"
#include "seam/desktop.h"
#include "text/join_text.h"

namespace quenzar {
namespace {

constexpr std::string_view kRunTimeTitle = "\xbb\xa8\xb7\xd1\xca\xb1\xbc\xe4";  // "花费时间"
// The box that says a run was cut short is titled by what it reports.
constexpr std::string_view kTooManyResultsTitle = "\xbd\xe1\xb9\xfb\xcc\xab\xb6\xe0";  // "结果太多"

// "结果太多，内存放不下，计算已停止。" CR LF "结果框里保留了前 " n " 行。" CR LF
// "缩小输出频率范围或晶振范围，就能得到全部结果。" CR LF
constexpr std::string_view kTooManyResults =
    "\xbd\xe1\xb9\xfb\xcc\xab\xb6\xe0\xa3\xac\xc4\xda\xb4\xe6\xb7\xc5\xb2\xbb\xcf\xc2"
    "\xa3\xac\xbc\xc6\xcb\xe3\xd2\xd1\xcd\xa3\xd6\xb9\xa1\xa3\r\n";
constexpr std::string_view kLinesKeptStart =
    "\xbd\xe1\xb9\xfb\xbf\xf2\xc0\xef\xb1\xa3\xc1\xf4\xc1\xcb\xc7\xb0 ";
constexpr std::string_view kLinesKeptEnd = " \xd0\xd0\xa1\xa3\r\n";
constexpr std::string_view kNarrowerRun =
    "\xcb\xf5\xd0\xa1\xca\xe4\xb3\xf6\xc6\xb5\xc2\xca\xb7\xb6\xce\xa7\xbb\xf2\xbe\xa7"
    "\xd5\xf1\xb7\xb6\xce\xa7\xa3\xac\xbe\xcd\xc4\xdc\xb5\xc3\xb5\xbd\xc8\xab\xb2\xbf"
    "\xbd\xe1\xb9\xfb\xa1\xa3\r\n";

// After a run that filled the box: what was kept, and how to get it all.
void reportResultsTooMany() {
  const std::string lines = std::to_string(resultLinesKept());
  desktop().showMessageBox(
      joinText({kTooManyResults, kLinesKeptStart, lines, kLinesKeptEnd, kNarrowerRun}),
      kTooManyResultsTitle, BoxIcon::error);
}

}  // namespace

double readClock() { return toDateTime(desktop().localTime()); }

void reportRunTime() {
  const double titleSeconds = elapsedSeconds(readClock(), runStartTime);
  setProgressTitle(formatCompletionText(titleSeconds));
  const double boxSeconds = elapsedSeconds(readClock(), runStartTime);
  desktop().showMessageBox(formatCompletionText(boxSeconds), kRunTimeTitle, BoxIcon::none);
  if (resultsFull()) reportResultsTooMany();
}

}  // namespace quenzar
