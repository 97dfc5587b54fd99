// A crystal search in which every timer value is a hit (下限 0, 上限 1e9),
// through the real window (offscreen), with the results limit that the
// machine's memory gives. Prints how many lines the box kept, how long the
// run took until its first box, and the peak memory of the process.
//
//   large_run_bench START END     crystals in MHz, step 0.0001
//
// Each size in a process of its own, so that the peak memory is its own.

#include <sys/resource.h>

#include <QApplication>
#include <chrono>
#include <cstdio>

#include "app/control_access.h"
#include "app/main_window_layout.h"
#include "app/qt/gbk_text.h"
#include "app/qt/look.h"
#include "app/qt/qt_desktop.h"
#include "app/qt/toolkit_setup.h"
#include "app/qt/window_builder.h"
#include "calc/crystal_search.h"
#include "calc/float_environment.h"
#include "support/fake_desktop.h"

int main(int argc, char** argv) {
  using namespace quenzar;
  using Clock = std::chrono::steady_clock;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s START END\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  keepNoSettings();
  char name[] = "large_run_bench";
  char* args[] = {name, nullptr};
  int count = 1;
  QApplication app(count, args);
  applyDesktopLook(app);
  setFloatingPointState();

  testing::FakeDesktop desktop;  // records the boxes; the clock stands still
  desktop.memory = QtDesktop().usableMemory();
  Clock::time_point firstBox{};
  desktop.whileBoxOpen = [&] {
    if (firstBox == Clock::time_point{}) firstBox = Clock::now();
  };
  auto window = buildWindow(mainWindowLayout());
  if (!window) return 1;
  setText("起始晶振", argv[1]);
  setText("结束晶振", argv[2]);
  setText("下限", "0");
  setText("上限", "1e9");
  QApplication::processEvents();

  const auto start = Clock::now();
  onSearchStartClicked();
  QApplication::processEvents();  // the box lays out what it holds
  const auto laidOut = Clock::now();
  const std::string text = getText("编辑框1");
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;

  auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%s to %s MHz: %zu lines, %zu bytes kept; usable memory %.1f GiB\n", argv[1], argv[2],
              lines, text.size(), static_cast<double>(desktop.memory) / (1ull << 30));
  std::printf("  first box %.1f s after the click, box laid out %.1f s after it; %zu box(es)\n",
              seconds(firstBox - start), seconds(laidOut - start), desktop.boxes.size());
  for (const auto& box : desktop.boxes) {
    std::printf("  box \"%s\": %s\n", fromGbk(box.gbkTitle).toUtf8().constData(),
                fromGbk(box.gbkText).toUtf8().constData());
  }
  std::printf("  peak memory %ld MiB\n", usage.ru_maxrss / 1024);
  return 0;
}
