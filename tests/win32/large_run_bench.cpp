// The largest runs a user can start, through the real Windows window under
// wine: a crystal search with every timer value a hit (下限 0, 上限 1e9),
// 23.5 to 24.5 MHz, 2,560,256 lines. The same steps as the Linux
// bench/large_run_bench.cpp:
//  - the default search on the fresh window, the yardstick for the last step;
//  - the large run from the click until its completion box is on screen,
//    against the pure computation of the same run, and whether the box's
//    last line was in view then;
//  - after the completion box is closed, how long the window takes to
//    answer a click in the box, Ctrl+End, Ctrl+Home, a digit typed into
//    固定晶振, and Ctrl+A then Ctrl+C in the box (each until handled and
//    drawn);
//  - the save of the whole box, and whether it showed its progress;
//  - the next default search, and the memory it leaves;
//  - peak memory beyond the window's, per byte of results text.

#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "arithmetic/float_environment.h"
#include "handlers/crystal_search.h"
#include "handlers/window_created.h"
#include "platform/win32/gbk_text.h"
#include "seam/control_access.h"
#include "support/fake_controls.h"
#include "support/fake_desktop.h"
#include "win32/results_box.h"
#include "win32/win32_desktop.h"
#include "win32/window_builder.h"
#include "window/main_window_layout.h"

#include "input.h"

namespace {

using namespace quenzar;
using namespace quenzar::win32;
using testing::processPending;
using testing::sendClick;
using testing::sendKey;
using testing::windowText;
using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The real desktop, with the save dialog answered at once and the moments
// of the completion box noted: asked for, and on screen.
class BenchDesktop : public Win32Desktop {
 public:
  std::u16string savePath;
  Clock::time_point boxAsked, boxShown;
  std::function<void()> whenBoxShown;

  void showMessageBox(std::string_view text, std::string_view title, BoxIcon icon) override {
    boxAsked = Clock::now();
    current = this;
    const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, lookForBox);
    Win32Desktop::showMessageBox(text, title, icon);
    KillTimer(nullptr, timer);
  }
  std::optional<ChosenFile> showSaveDialog(const SaveDialogRequest&) override {
    return ChosenFile{savePath, "(bench)"};
  }

 private:
  static BOOL CALLBACK closeBox(HWND hwnd, LPARAM) {
    if (windowText(hwnd) != wideFromUtf8("花费时间") || !IsWindowVisible(hwnd)) return TRUE;
    current->boxShown = Clock::now();
    if (current->whenBoxShown) current->whenBoxShown();
    PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    return FALSE;
  }
  static void CALLBACK lookForBox(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), closeBox, 0);
  }
  static BenchDesktop* current;
};
BenchDesktop* BenchDesktop::current = nullptr;

// Whether a save's progress window was made.
bool progressMade = false;
LRESULT CALLBACK watchCreation(int code, WPARAM w, LPARAM l) {
  if (code == HCBT_CREATEWND) {
    wchar_t name[64] = {};
    GetClassNameW(reinterpret_cast<HWND>(w), name, 64);
    if (std::wstring(name) == L"QuenzarSaveProgress") progressMade = true;
  }
  return CallNextHookEx(nullptr, code, w, l);
}

struct Memory {
  double nowMiB, peakMiB;
};
Memory memory() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
  return {counters.WorkingSetSize / 1048576.0, counters.PeakWorkingSetSize / 1048576.0};
}

void setSearch(const char* start, const char* end, const char* lower, const char* upper) {
  setText("起始晶振", start);
  setText("结束晶振", end);
  setText("下限", lower);
  setText("上限", upper);
}

// From the input until the window has handled it and drawn the result.
double answer(HWND window, const std::function<void()>& act) {
  const auto start = Clock::now();
  act();
  processPending();
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  return msBetween(start, Clock::now());
}

}  // namespace

int main() {
  INITCOMMONCONTROLSEX common{};
  common.dwSize = sizeof(common);
  common.dwICC = ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&common);
  setFloatingPointState();
  const char* start = "23.5";
  const char* end = "24.5";
  std::printf("Windows window under wine; search %s to %s MHz, 下限 0, 上限 1e9\n", start, end);

  BenchDesktop desktop;
  attachDesktop(&desktop);
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  const std::wstring saved = std::wstring(folder) + L"quenzar-large-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  desktop.savePath = std::u16string(saved.begin(), saved.end());
  auto window = buildWindow(mainWindowLayout());
  if (!window) return 1;
  processPending();
  const HWND main = window->hwnd();
  ResultsBox* results = ResultsBox::of(window->handle("编辑框1"));
  auto clickAndTime = [&](const char* button) {
    const auto clicked = Clock::now();
    SendMessageW(window->handle(button), BM_CLICK, 0, 0);
    processPending();
    return msBetween(clicked, desktop.boxShown);
  };

  // The median of five: single runs on a shared machine scatter widely.
  auto medianOf = [&](int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(clickAndTime("开始计算"));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
  };
  clickAndTime("开始计算");  // the first box of the process loads what every later one uses
  const double freshSearch = medianOf(5);
  processPending();
  const Memory before = memory();

  setSearch(start, end, "0", "1e9");
  bool lastLineInView = false;
  desktop.whenBoxShown = [&] {
    SCROLLINFO bar{};
    bar.cbSize = sizeof(bar);
    bar.fMask = SIF_ALL;
    GetScrollInfo(results->hwnd(), SB_VERT, &bar);
    lastLineInView = bar.nPos == bar.nMax - static_cast<int>(bar.nPage) + 1 && results->box().caretPlace().shown;
  };
  const double largeRun = clickAndTime("开始计算");
  const double boxAfterAsked = msBetween(desktop.boxAsked, desktop.boxShown);
  desktop.whenBoxShown = nullptr;
  const Memory afterRun = memory();
  const std::uint64_t bytes = results->box().size();
  const std::uint64_t lines = results->box().lineCount() - 1;

  const double click = answer(main, [&] { sendClick(results->hwnd(), {60, 40}); });
  const double ctrlEnd = answer(main, [] { sendKey(VK_END, VK_CONTROL); });
  const double ctrlHome = answer(main, [] { sendKey(VK_HOME, VK_CONTROL); });
  sendClick(window->handle("固定晶振"), {60, 10});
  processPending();
  const double digit = answer(main, [] { sendKey('5'); });
  sendClick(results->hwnd(), {60, 40});
  processPending();
  const double copy = answer(main, [] {
    sendKey('A', VK_CONTROL);
    sendKey('C', VK_CONTROL);
  });

  const HHOOK hook = SetWindowsHookExW(WH_CBT, watchCreation, nullptr, GetCurrentThreadId());
  const auto saveStart = Clock::now();
  SendMessageW(window->handle("保存结果"), BM_CLICK, 0, 0);
  const double save = msBetween(saveStart, Clock::now());
  UnhookWindowsHookEx(hook);
  WIN32_FILE_ATTRIBUTE_DATA file{};
  GetFileAttributesExW(saved.c_str(), GetFileExInfoStandard, &file);
  const bool savedWhole = (std::uint64_t{file.nFileSizeHigh} << 32 | file.nFileSizeLow) == bytes;
  DeleteFileW(saved.c_str());
  const Memory afterSave = memory();

  setSearch("23.5", "24.5", "39.9", "40.1");
  const double nextSearch = clickAndTime("开始计算");  // empties the large box
  processPending();
  const double laterSearches = medianOf(5);
  const Memory afterNext = memory();
  // The copy on the clipboard holds the large text until something else
  // is copied.
  SendMessageW(results->hwnd(), EM_SETSEL, 0, 10);
  SendMessageW(results->hwnd(), WM_COPY, 0, 0);
  processPending();
  const Memory afterCopy = memory();
  window.reset();
  attachDesktop(nullptr);

  double pure = 0;
  {
    testing::FakeControls textOnly;
    testing::FakeDesktop fake;
    textOnly.texts = {{"起始晶振", start}, {"结束晶振", end}, {"步进", "0.0001"}, {"上限", "1e9"}, {"下限", "0"}};
    onWindowCreated();
    const auto computed = Clock::now();
    onSearchStartClicked();
    pure = msBetween(computed, Clock::now());
  }

  std::printf("results: %llu lines, %llu bytes\n", static_cast<unsigned long long>(lines),
              static_cast<unsigned long long>(bytes));
  std::printf("click to completion box on screen: %.0f ms (pure computation %.0f ms: %.2fx)\n", largeRun, pure,
              largeRun / pure);
  std::printf("  completion box on screen %.0f ms after the run asked for it; last line in view: %s\n",
              boxAfterAsked, lastLineInView ? "yes" : "NO");
  std::printf("after the box: click in the box %.1f ms, Ctrl+End %.1f ms, Ctrl+Home %.1f ms, digit into 固定晶振 %.1f ms, Ctrl+A Ctrl+C %.1f ms\n",
              click, ctrlEnd, ctrlHome, digit, copy);
  std::printf("save: %.0f ms, file whole: %s, progress shown: %s\n", save, savedWhole ? "yes" : "NO",
              progressMade ? "yes" : "no");
  std::printf("default search: fresh window %.1f ms (median of 5), after the large run %.1f ms (%.2fx), "
              "the five after that %.1f ms (%.2fx)\n",
              freshSearch, nextSearch, nextSearch / freshSearch, laterSearches, laterSearches / freshSearch);
  std::printf("memory (working set): %.0f MiB before the run, %.0f MiB after it (%.2f bytes per byte of text), "
              "peak %.0f MiB (%.2f bytes per byte beyond the text),\n"
              "  %.0f MiB after the save, %.0f MiB after the next search, %.0f MiB once the clipboard holds another copy\n",
              before.nowMiB, afterRun.nowMiB, (afterRun.nowMiB - before.nowMiB) * 1048576.0 / bytes, afterSave.peakMiB,
              ((afterSave.peakMiB - before.nowMiB) * 1048576.0 - bytes) / bytes, afterSave.nowMiB, afterNext.nowMiB,
              afterCopy.nowMiB);
  return 0;
}
