// The largest runs a user can start, through the real window on the
// platform the environment names (a real display with a window manager
// under `make bench`): a crystal search with every timer value a hit
// (下限 0, 上限 1e9), by default 23.5 to 24.5 MHz, 2,560,256 lines.
//
//   large_run_bench [START END]     crystals in MHz, step 0.0001
//
// Measures, in this order:
//  - the default search on the fresh window, the yardstick for the last step;
//  - the large run from the click until its completion box is on screen,
//    against the pure computation of the same run (measured last, on a
//    window that only keeps texts), and whether the box's last line was
//    in view when the completion box came up;
//  - after the completion box is closed, how long the window takes to
//    answer a click in the box, Ctrl+End, Ctrl+Home, a digit typed into
//    固定晶振, and Ctrl+A then Ctrl+C in the box (each until handled and
//    drawn);
//  - the save of the whole box, and whether it showed its progress;
//  - the next default search, and the memory it leaves;
//  - peak memory beyond the window's, per byte of results text.

#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <algorithm>
#include <vector>
#include <string>

#include "arithmetic/float_environment.h"
#include "handlers/crystal_search.h"
#include "qt/gbk_text.h"
#include "qt/look.h"
#include "qt/main_window.h"
#include "qt/multi_line_edit.h"
#include "qt/qt_desktop.h"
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
using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The real desktop, with the save dialog answered at once and the moments
// of the completion box noted: asked for, and on screen.
class BenchDesktop : public QtDesktop {
 public:
  std::u16string savePath;
  Clock::time_point boxAsked, boxShown;
  std::function<void()> whenBoxShown;

  void showMessageBox(std::string_view text, std::string_view title, BoxIcon icon) override {
    boxAsked = Clock::now();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || box->windowHandle() == nullptr || !box->windowHandle()->isExposed()) return;
      poll.stop();
      boxShown = Clock::now();
      if (whenBoxShown) whenBoxShown();
      box->button(QMessageBox::Ok)->click();
    });
    poll.start(1);
    QtDesktop::showMessageBox(text, title, icon);
  }
  std::optional<ChosenFile> showSaveDialog(const SaveDialogRequest&) override {
    return ChosenFile{savePath, "(bench)"};
  }
};

void setSearch(const char* start, const char* end, const char* lower, const char* upper) {
  setText("起始晶振", start);
  setText("结束晶振", end);
  setText("下限", lower);
  setText("上限", upper);
}

// From the event until the window has handled it and drawn the result.
double answer(const std::function<void()>& act) {
  const auto start = Clock::now();
  act();
  QApplication::processEvents();
  return msBetween(start, Clock::now());
}

long peakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const char* start = argc == 3 ? argv[1] : "23.5";
  const char* end = argc == 3 ? argv[2] : "24.5";
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  keepNoSettings();
  char name[] = "large_run_bench";
  char* args[] = {name, nullptr};
  int count = 1;
  QApplication app(count, args);
  applyDesktopLook(app);
  installChineseTexts(app);
  QApplication::setQuitOnLastWindowClosed(false);
  setFloatingPointState();
  std::printf("platform: %s; search %s to %s MHz, 下限 0, 上限 1e9\n",
              qPrintable(QApplication::platformName()), start, end);

  BenchDesktop desktop;
  attachDesktop(&desktop);
  const std::filesystem::path saved =
      std::filesystem::temp_directory_path() / ("quenzar-large-" + std::to_string(::getpid()) + ".txt");
  desktop.savePath = saved.u16string();
  auto window = buildWindow(mainWindowLayout());
  if (!window) return 1;
  auto* results = qobject_cast<MultiLineEdit*>(window->widget("编辑框1"));
  if (!QTest::qWaitForWindowExposed(window.get())) return 1;
  auto clickAndTime = [&](const char* button) {
    const auto clicked = Clock::now();
    QTest::mouseClick(window->widget(button), Qt::LeftButton);
    QApplication::processEvents();
    return msBetween(clicked, desktop.boxShown);
  };

  // The yardstick: the default search on the fresh window, the median of
  // five (the machine is shared; single runs of 40 ms scatter widely).
  auto medianOf = [&](int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(clickAndTime("开始计算"));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
  };
  clickAndTime("开始计算");  // the first box of the process loads what every later one uses
  const double freshSearch = medianOf(5);
  QApplication::processEvents();
  const long beforeKiB = quenzar::testing::residentKiB();

  // The large run, with what the box showed when the completion box came up.
  setSearch(start, end, "0", "1e9");
  bool lastLineInView = false;
  desktop.whenBoxShown = [&] {
    const QScrollBar* bar = results->verticalScrollBar();
    const CaretPlace caret = results->box().caretPlace();
    lastLineInView = bar->value() == bar->maximum() && caret.shown;
  };
  const double largeRun = clickAndTime("开始计算");
  const double boxAfterAsked = msBetween(desktop.boxAsked, desktop.boxShown);
  desktop.whenBoxShown = nullptr;
  const long afterRunKiB = quenzar::testing::residentKiB();
  const std::uint64_t bytes = results->box().size();
  const std::uint64_t lines = results->box().lineCount() - 1;

  // The window answering after the box is closed.
  QWidget* area = results->viewport();
  const double click = answer([&] { QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(60, 40)); });
  const double ctrlEnd = answer([&] { QTest::keyClick(results, Qt::Key_End, Qt::ControlModifier); });
  const double ctrlHome = answer([&] { QTest::keyClick(results, Qt::Key_Home, Qt::ControlModifier); });
  QWidget* fixed = window->widget("固定晶振");
  fixed->setFocus();
  QApplication::processEvents();
  const double digit = answer([&] { QTest::keyClick(fixed, Qt::Key_5); });
  results->setFocus();
  QApplication::processEvents();
  const double copy = answer([&] {
    QTest::keyClick(results, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(results, Qt::Key_C, Qt::ControlModifier);
  });

  // The save, watched for its progress box.
  bool progressShown = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (qobject_cast<QProgressDialog*>(widget) != nullptr && widget->isVisible()) progressShown = true;
    }
  });
  watch.start(10);
  const auto saveStart = Clock::now();
  QTest::mouseClick(window->widget("保存结果"), Qt::LeftButton);
  const double save = msBetween(saveStart, Clock::now());
  watch.stop();
  const bool savedWhole = std::filesystem::file_size(saved) == bytes;
  std::filesystem::remove(saved);
  const long peakAfterKiB = peakKiB();

  // The next default search empties the box.
  setSearch("23.5", "24.5", "39.9", "40.1");
  const double nextSearch = clickAndTime("开始计算");  // empties the large box
  QApplication::processEvents();
  const double laterSearches = medianOf(5);
  const long afterNextKiB = quenzar::testing::residentKiB();
  // The copy on the clipboard holds the large text until something else is
  // copied.
  results->box().select(0, 10);
  QTest::keyClick(results, Qt::Key_C, Qt::ControlModifier);
  QApplication::processEvents();
  const long afterCopyKiB = quenzar::testing::residentKiB();
  window.reset();
  attachDesktop(nullptr);

  // The pure computation of the large run, on a window that only keeps texts.
  double pure = 0;
  {
    quenzar::testing::FakeControls textOnly;
    quenzar::testing::FakeDesktop fake;
    textOnly.texts = {{"起始晶振", start}, {"结束晶振", end}, {"步进", "0.0001"},
                      {"上限", "1e9"},     {"下限", "0"}};
    const auto computed = Clock::now();
    onSearchStartClicked();
    pure = msBetween(computed, Clock::now());
  }

  const double mib = 1024.0;
  std::printf("results: %llu lines, %llu bytes\n", static_cast<unsigned long long>(lines),
              static_cast<unsigned long long>(bytes));
  std::printf("click to completion box on screen: %.0f ms (pure computation %.0f ms: %.2fx)\n", largeRun, pure,
              largeRun / pure);
  std::printf("  completion box on screen %.0f ms after the run asked for it; last line in view: %s\n",
              boxAfterAsked, lastLineInView ? "yes" : "NO");
  std::printf("after the box: click in the box %.1f ms, Ctrl+End %.1f ms, Ctrl+Home %.1f ms, digit into 固定晶振 %.1f ms, Ctrl+A Ctrl+C %.1f ms\n",
              click, ctrlEnd, ctrlHome, digit, copy);
  std::printf("save: %.0f ms, file whole: %s, progress shown: %s\n", save, savedWhole ? "yes" : "NO",
              progressShown ? "yes" : "no");
  std::printf("default search: fresh window %.1f ms (median of 5), after the large run %.1f ms (%.2fx), "
              "the five after that %.1f ms (%.2fx)\n",
              freshSearch, nextSearch, nextSearch / freshSearch, laterSearches, laterSearches / freshSearch);
  std::printf("memory: %.0f MiB before the run, %.0f MiB after it (%.2f bytes per byte of text), peak %.0f MiB "
              "(%.2f bytes per byte beyond the text),\n"
              "  %.0f MiB after the next search, %.0f MiB once the clipboard holds another copy\n",
              beforeKiB / mib, afterRunKiB / mib, (afterRunKiB - beforeKiB) * 1024.0 / bytes, peakAfterKiB / mib,
              ((peakAfterKiB - beforeKiB) * 1024.0 - bytes) / bytes, afterNextKiB / mib, afterCopyKiB / mib);
  return 0;
}
