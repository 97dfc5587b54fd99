// The real window in a process whose address space is limited to 1 GiB: a
// search with every timer value a hit over 10,001 crystals would give 2.6
// million lines (146 MB of text, several times that inside the box). The
// run stops with the "too many results" box, the process lives on, the box
// holds whole lines, a save writes exactly them, and the next run starts
// from an empty box.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>

#include "arithmetic/float_environment.h"
#include "qt/gbk_text.h"
#include "qt/main_window.h"
#include "qt/qt_desktop.h"
#include "qt/window_builder.h"
#include "results/run_results.h"
#include "seam/control_access.h"
#include "support/fake_desktop.h"
#include "support/gbk.h"
#include "support/utf16.h"
#include "window/main_window_layout.h"

namespace quenzar::testing {
using namespace quenzar::qt;
namespace {

constexpr rlim_t kAddressSpace = rlim_t{1} << 30;  // 1 GiB

// The box's text cut at CR LF; a tail without one is returned as a line too.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start != text.size()) lines.push_back(text.substr(start));
  return lines;
}

// A box's text for a failure message.
std::string toUtf8ForMessage(const std::string& gbkText) {
  return fromGbk(gbkText).toStdString();
}

TEST(LimitedMemory, OversizedSearchStopsWithTheMessageAndKeepsWholeLines) {
#ifdef QUENZAR_NO_ADDRESS_LIMIT
  GTEST_SKIP() << "the sanitizers need more address space than any limit leaves";
#endif
  rlimit space{};
  ASSERT_EQ(0, getrlimit(RLIMIT_AS, &space));
  ASSERT_EQ(kAddressSpace, space.rlim_cur) << "main did not lower the limit";

  setFloatingPointState();
  QtDesktop real;
  FakeDesktop desktop;  // boxes close at once; the memory is the real one
  desktop.memory = real.usableMemory();
  desktop.realFiles = &real;
  ASSERT_LE(desktop.memory, kAddressSpace);
  std::printf("usable memory under the limit: %llu MiB\n", static_cast<unsigned long long>(desktop.memory >> 20));
  std::unique_ptr<MainWindow> window = buildWindow(mainWindowLayout());
  ASSERT_NE(window, nullptr);

  setText("起始晶振", "1");
  setText("结束晶振", "2");
  setText("步进", "0.0001");
  setText("下限", "0");
  setText("上限", "1e9");
  QTest::mouseClick(window->widget("开始计算"), Qt::LeftButton);

  ASSERT_EQ(2u, desktop.boxes.size());
  EXPECT_EQ(gbk("结果太多"), desktop.boxes[1].gbkTitle);
  EXPECT_EQ(BoxIcon::error, desktop.boxes[1].icon);
  const std::string text = getText("编辑框1");
  ASSERT_TRUE(text.ends_with("\r\n"));
  const std::vector<std::string> lines = linesOf(text);
  EXPECT_GT(lines.size(), 100000u);
  EXPECT_LT(lines.size(), 10001u * 256u);
  EXPECT_EQ(lines.size(), resultLinesKept());
  EXPECT_NE(std::string::npos, desktop.boxes[1].gbkText.find(
                                   gbk("前 " + std::to_string(lines.size()) + " 行")));
  // A prefix of the whole result: from the first crystal's first value on,
  // every line whole.
  EXPECT_EQ(gbk("晶振频率:1.0000MHz  定时器值:255  输出频率:41.6667KHz"), lines.front());
  const std::regex whole(gbk("晶振频率:[0-9]+\\.[0-9]{4}MHz  定时器值:[0-9]+  输出频率:[0-9.]+KHz"));
  for (std::size_t i = 0; i < lines.size(); i += 997) {
    EXPECT_TRUE(std::regex_match(lines[i], whole)) << i;
  }
  EXPECT_TRUE(std::regex_match(lines.back(), whole));

  // A save writes exactly the kept lines.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("quenzar-kept-" + std::to_string(getpid()) + ".txt");
  desktop.answers.push_back(ChosenFile{utf16(file.string()), file.string()});
  QTest::mouseClick(window->widget("保存结果"), Qt::LeftButton);
  {
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) ==
                text);
  }
  std::filesystem::remove(file);
  EXPECT_EQ(2u, desktop.boxes.size()) << toUtf8ForMessage(desktop.boxes.back().gbkText);  // no save error

  // The next run starts from an empty box and is whole.
  setText("起始晶振", "24");
  setText("结束晶振", "24");
  setText("下限", "39.9");
  setText("上限", "40.1");
  desktop.boxes.clear();
  QTest::mouseClick(window->widget("开始计算"), Qt::LeftButton);
  EXPECT_EQ(1u, desktop.boxes.size());
  EXPECT_EQ(gbk("晶振频率:24.0000MHz  定时器值:231  输出频率:40.0000KHz\r\n"), getText("编辑框1"));
}

}  // namespace
}  // namespace quenzar::testing

int main(int argc, char** argv) {
#ifndef QUENZAR_NO_ADDRESS_LIMIT
  rlimit space{};
  getrlimit(RLIMIT_AS, &space);
  space.rlim_cur = quenzar::testing::kAddressSpace;
  if (setrlimit(RLIMIT_AS, &space) != 0) return 2;
#endif
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
