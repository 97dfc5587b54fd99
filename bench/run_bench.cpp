// Speed of the runs through the real window, against floors measured in the
// same process:
//  - the pure computation of each run, with a window that only keeps texts;
//  - for the table, putting its whole final text into the results box in
//    one call.
// On the platform the environment names (offscreen unless set). On a real
// display (xcb, with a window manager: scripts/with-display.sh) the
// completion box is the real one: it is timed from the moment the run asks
// for it until the display shows it, then closed. Also prints how the
// memory of a long run without hits moves, and the peak memory.

#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "arithmetic/float_environment.h"
#include "handlers/crystal_search.h"
#include "handlers/output_table.h"
#include "qt/gbk_text.h"
#include "qt/look.h"
#include "qt/main_window.h"
#include "qt/toolkit_setup.h"
#include "qt/window_builder.h"
#include "seam/control_access.h"
#include "support/fake_controls.h"
#include "support/fake_desktop.h"
#include "support/resident_memory.h"
#include "window/main_window_layout.h"

namespace {

using namespace quenzar;
using namespace quenzar::qt;
using quenzar::testing::residentKiB;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Best of a few runs, in milliseconds; prepare runs untimed before each.
double bestOf(int runs, const std::function<void()>& work,
              const std::function<void()>& prepare = [] {}) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    prepare();
    const auto start = Clock::now();
    work();
    best = std::min(best, msSince(start));
  }
  return best;
}

// The fake desktop, except that on a real display the completion box is a
// real one, shown until the display has it on screen. runEnded is when the
// run asked for the box; boxShownAfter how long the display took after that.
class TimedBoxDesktop : public testing::FakeDesktop {
 public:
  bool realBox = false;
  Clock::time_point runEnded;
  double boxShownAfter = 0;  // ms

  void showMessageBox(std::string_view text, std::string_view title, BoxIcon icon) override {
    runEnded = Clock::now();
    FakeDesktop::showMessageBox(text, title, icon);
    if (!realBox) return;
    QMessageBox box(QMessageBox::NoIcon, fromGbk(title), fromGbk(text), QMessageBox::Ok);
    box.show();
    // Exposed: mapped by the window manager and ready to be drawn.
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    while ((box.windowHandle() == nullptr || !box.windowHandle()->isExposed()) &&
           Clock::now() < deadline) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    boxShownAfter = msSince(runEnded);
    box.close();
  }
};

struct WindowRun {
  double untilBoxMs;  // from the click until the run asked for the box
  double boxMs;       // from there until the box was on screen (real display)
};

WindowRun searchInWindow(TimedBoxDesktop& desktop) {
  const auto start = Clock::now();
  onSearchStartClicked();
  QApplication::processEvents();
  return {std::chrono::duration<double, std::milli>(desktop.runEnded - start).count(),
          desktop.boxShownAfter};
}

double pureSearch(const char* start, const char* end, int runs) {
  testing::FakeControls textOnly;
  textOnly.texts = {{"起始晶振", start}, {"结束晶振", end}, {"步进", "0.0001"},
                    {"上限", "40.1"},    {"下限", "39.9"}};
  return bestOf(runs, onSearchStartClicked);
}

}  // namespace

int main() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  keepNoSettings();
  char name[] = "run_bench";
  char* args[] = {name, nullptr};
  int count = 1;
  QApplication app(count, args);
  applyDesktopLook(app);
  setFloatingPointState();
  constexpr int kRuns = 5;
  const bool realDisplay = QApplication::platformName() == QStringLiteral("xcb");
  std::printf("platform: %s\n", qPrintable(QApplication::platformName()));

  TimedBoxDesktop desktop;  // the clock stands still
  desktop.realBox = realDisplay;
  auto window = buildWindow(mainWindowLayout());
  if (!window) return 1;
  QApplication::processEvents();

  // The default search and the 1 to 40 MHz search through the window; each
  // lasts until the event loop has put every line into the box. The best
  // of the runs, with the box delay of that run.
  auto bestSearch = [&](const char* start, const char* end, int runs) {
    setText("起始晶振", start);
    setText("结束晶振", end);
    WindowRun best{1e300, 0};
    for (int i = 0; i < runs; ++i) {
      const WindowRun run = searchInWindow(desktop);
      if (run.untilBoxMs < best.untilBoxMs) best = run;
    }
    return best;
  };
  const WindowRun defaultSearch = bestSearch("23.5", "24.5", kRuns);
  const WindowRun wideSearch = bestSearch("1", "40", 2);

  // A long run without hits: a band no crystal reaches. Its memory at the
  // end of the run, before the event loop has run, against the start.
  setText("上限", "0.002");
  setText("下限", "0.001");
  setText("起始晶振", "1");
  setText("结束晶振", "40");
  QApplication::processEvents();
  const long beforeKiB = residentKiB();
  desktop.realBox = false;  // measured inside the handler, before any loop
  long endKiB = 0;
  desktop.whileBoxOpen = [&] { endKiB = residentKiB(); };
  onSearchStartClicked();
  desktop.whileBoxOpen = nullptr;
  desktop.realBox = realDisplay;
  QApplication::processEvents();
  setText("上限", "40.1");
  setText("下限", "39.9");
  setText("起始晶振", "23.5");
  setText("结束晶振", "24.5");

  // The table of 方式2 through the window, and in one call.
  qobject_cast<QAbstractButton*>(window->widget("方式2"))->click();
  desktop.realBox = false;
  const double tableWindow = bestOf(kRuns, [] {
    onTableStartClicked();
    QApplication::processEvents();
  });
  const std::string tableText = getText("编辑框1");
  const double oneCall = bestOf(
      kRuns,
      [&] {
        controls().appendToEnd("编辑框1", tableText);
        QApplication::processEvents();
      },
      [] {
        setText("编辑框1", "");
        QApplication::processEvents();
      });

  // Pure computation: the same handlers on controls without widgets.
  const double defaultPure = pureSearch("23.5", "24.5", kRuns);
  const double widePure = pureSearch("1", "40", 2);
  double tablePure = 0;
  {
    testing::FakeControls textOnly;
    textOnly.texts = {{"固定晶振", "24"}};
    textOnly.checked = {{"方式2", true}};
    tablePure = bestOf(kRuns, onTableStartClicked);
  }

  auto printSearch = [&](const char* what, const WindowRun& run, double pure) {
    std::printf("%s: %8.1f ms in the window, %8.1f ms pure: %.2fx", what, run.untilBoxMs, pure,
                run.untilBoxMs / pure);
    if (realDisplay) std::printf("; completion box on screen %.0f ms after the run", run.boxMs);
    std::printf("\n");
  };
  printSearch("default search (10001 crystals, 1201 lines)  ", defaultSearch, defaultPure);
  printSearch("1 to 40 MHz search (390001 crystals, 41320 lines)", wideSearch, widePure);
  std::printf("方式2 table (8192 lines, %zu bytes): %8.1f ms in the window, %8.1f ms in one call: %.2fx (pure %.1f ms)\n",
              tableText.size(), tableWindow, oneCall, tableWindow / oneCall, tablePure);
  std::printf("1 to 40 MHz search without hits: resident memory %ld MiB before, %ld MiB at its end\n",
              beforeKiB / 1024, endKiB / 1024);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory: %ld MiB\n", usage.ru_maxrss / 1024);
  return 0;
}
