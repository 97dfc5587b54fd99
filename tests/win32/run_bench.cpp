// The runs through the real window under wine, against their floors: the
// 方式2 table against setting its whole text in one call; the default search
// up to its completion box against its pure computation on a window that
// only keeps the texts, and until its results are shown against that
// computation plus setting its whole text in one call.
// Plain timing, best of a few runs, in milliseconds.

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "arithmetic/float_environment.h"
#include "handlers/crystal_search.h"
#include "handlers/output_table.h"
#include "handlers/window_created.h"
#include "platform/win32/gbk_text.h"
#include "seam/control_access.h"
#include "support/fake_controls.h"
#include "support/fake_desktop.h"
#include "win32/window_builder.h"
#include "window/main_window_layout.h"

#include "input.h"

namespace {

using namespace quenzar;
using namespace quenzar::win32;
using testing::processPending;

// Best of runs, each after its untimed preparation.
double bestMilliseconds(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

void report(const char* what, double window, double floor) {
  std::printf("%-34s window %9.1f ms   floor %9.1f ms   ratio %5.2f\n", what, window, floor, window / floor);
}

}  // namespace

int main() {
  INITCOMMONCONTROLSEX common{};
  common.dwSize = sizeof(common);
  common.dwICC = ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&common);
  setFloatingPointState();
  testing::FakeDesktop desktop;
  constexpr int kRuns = 5;

  // The floors first: the handlers on a window that only keeps texts.
  std::string tableText;
  double pureSearch = 0;
  {
    testing::FakeControls fake;
    fake.texts = {{"起始晶振", "23.5"}, {"结束晶振", "24.5"}, {"步进", "0.0001"},
                  {"上限", "40.1"},     {"下限", "39.9"},     {"固定晶振", "24"}};
    fake.checked["方式2"] = true;
    onWindowCreated();
    pureSearch = bestMilliseconds(kRuns, [] {}, [] { onSearchStartClicked(); });
    onTableStartClicked();
    tableText = fake.texts["编辑框1"];
  }

  auto window = buildWindow(mainWindowLayout());
  if (!window) return 1;
  processPending();
  const HWND results = window->handle("编辑框1");
  const std::wstring wholeTable = wideFromGbk(tableText);
  const double oneCall = bestMilliseconds(
      kRuns, [&] { SetWindowTextW(results, L""); processPending(); },
      [&] {
        SetWindowTextW(results, wholeTable.c_str());
        UpdateWindow(results);
      });
  SendMessageW(window->handle("方式2"), BM_CLICK, 0, 0);
  const double table = bestMilliseconds(
      kRuns, [&] { processPending(); },
      [&] {
        SendMessageW(window->handle("开始计算1"), BM_CLICK, 0, 0);
        UpdateWindow(results);
      });
  if (getText("编辑框1") != tableText) return 2;
  // Until the completion box would open (the handler's own work), and
  // until the results box has laid out and drawn the text as well.
  const double search = bestMilliseconds(
      kRuns, [&] { processPending(); },
      [&] { SendMessageW(window->handle("开始计算"), BM_CLICK, 0, 0); });
  const double searchShown = bestMilliseconds(
      kRuns, [&] { processPending(); },
      [&] {
        SendMessageW(window->handle("开始计算"), BM_CLICK, 0, 0);
        UpdateWindow(results);
      });
  // What the box alone costs for the search's text: wrapping and laying it out.
  const std::wstring wholeSearch = wideFromGbk(getText("编辑框1"));
  const double searchText = bestMilliseconds(
      kRuns, [&] { SetWindowTextW(results, L""); processPending(); },
      [&] {
        SetWindowTextW(results, wholeSearch.c_str());
        UpdateWindow(results);
      });
  report("方式2 table, shown", table, oneCall);
  report("default search, to completion box", search, pureSearch);
  report("default search, shown", searchShown, pureSearch + searchText);
  return 0;
}
