// The shell's life: created once before the window shows, Esc ending the
// loop with 0, and the fatal error box with -1.

#include "win32/application.h"
#include "window/startup.h"
#include "window_fixture.h"

namespace quenzar::testing {
using namespace quenzar::win32;
namespace {

struct Seen {
  int created = 0;
  bool visibleAtCreated = true;
};
// A global, because the shell calls noteCreated as a plain function that receives only the
// binding.
Seen seen;

BOOL CALLBACK anyVisible(HWND hwnd, LPARAM found) {
  if (IsWindowVisible(hwnd)) *reinterpret_cast<bool*>(found) = true;
  return TRUE;
}

// Called for every event binding. Only onWindowCreated counts, and it records whether any window
// of this thread was already visible at that moment.
void noteCreated(const EventBinding& binding) {
  if (binding.handlerName != "onWindowCreated") return;
  ++seen.created;
  bool visible = false;
  EnumThreadWindows(GetCurrentThreadId(), anyVisible, reinterpret_cast<LPARAM>(&visible));
  seen.visibleAtCreated = visible;
}

TEST(Shell, CreatedRunsOnceBeforeTheWindowShowsAndEscEndsWithZero) {
  FakeDesktop desktop;
  // Reset because the global outlives each test.
  seen = {};
  ShellSetup setup;
  setup.layout = &mainWindowLayout();
  setup.call = noteCreated;
  setup.desktop = &desktop;
  std::wstring titleShown;
  setup.onShown = [&](Win32MainWindow& window) {
    titleShown = windowText(window.hwnd());
    pressKey(VK_ESCAPE);  // waits in the queue for the loop
  };
  EXPECT_EQ(0, runShell(setup));
  EXPECT_EQ(1, seen.created);
  EXPECT_FALSE(seen.visibleAtCreated);
  EXPECT_EQ(wide("Quenzar-单片机辅助工具"), titleShown);
  EXPECT_TRUE(desktop.boxes.empty());
}

TEST(Shell, UnreadableLayoutIsFatalWithMinusOneAndNoWindow) {
  FakeDesktop desktop;
  ShellSetup setup;
  // Without a layout the shell has no window to build; it shows the fatal error box and returns
  // -1.
  setup.layout = nullptr;
  setup.desktop = &desktop;
  EXPECT_EQ(-1, runShell(setup));
  ASSERT_EQ(1u, desktop.boxes.size());
  EXPECT_EQ(gbk("错误"), desktop.boxes[0].gbkTitle);
  EXPECT_EQ(gbk("运行时出错!\r\n\r\n错误信息：载入窗口模板数据段出错!\r\n"), desktop.boxes[0].gbkText);
  EXPECT_EQ(BoxIcon::error, desktop.boxes[0].icon);
  bool visible = false;
  // No window of this thread may be left visible after the failure.
  EnumThreadWindows(GetCurrentThreadId(), anyVisible, reinterpret_cast<LPARAM>(&visible));
  EXPECT_FALSE(visible);
}

}  // namespace
}  // namespace quenzar::testing
