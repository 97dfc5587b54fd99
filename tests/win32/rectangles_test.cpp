// Where every control of the running window lies, read back from its child
// windows: each keeps its layout row scaled for the display's density, no
// two of one parent overlap, and at 96 dots per inch the rectangles are the
// Linux window's. These run at 96 and at 144 dots per inch.

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "window_fixture.h"

namespace quenzar::testing {
namespace {

class WindowRectangles : public WindowTest {
 protected:
  struct Placed {
    const ControlLayout* layout;
    HWND hwnd;
    RECT place;  // in the parent's client area
  };

  // Every child window of the running window, found by walking the window
  // tree rather than through the builder's list.
  std::vector<Placed> children() const {
    std::vector<HWND> found;
    EnumChildWindows(
        window->hwnd(),
        [](HWND child, LPARAM list) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    std::vector<Placed> placed;
    for (HWND child : found) {
      const Win32Control* known = window->control(child);
      EXPECT_NE(known, nullptr) << "a child window that is no control of the layout";
      if (known == nullptr) continue;
      RECT place{};
      GetWindowRect(child, &place);
      MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&place), 2);
      placed.push_back({known->layout, child, place});
    }
    return placed;
  }

  RECT row(const ControlLayout& control) const {
    const int left = window->scaled(control.left);
    const int top = window->scaled(control.top);
    return {left, top, left + window->scaled(control.width), top + window->scaled(control.height)};
  }
};

std::string show(const RECT& r) {
  std::ostringstream out;
  out << r.left << "," << r.top << " " << r.right - r.left << "x" << r.bottom - r.top;
  return out.str();
}

TEST_F(WindowRectangles, EveryControlKeepsItsLayoutRowScaledForTheDisplay) {
  const std::vector<Placed> placed = children();
  std::size_t withWindows = 0;
  for (const ControlLayout& entry : mainWindowLayout().controls) withWindows += entry.kind != ControlKind::fileDialog;
  EXPECT_EQ(withWindows, placed.size());
  for (const Placed& control : placed) {
    SCOPED_TRACE(std::string(control.layout->name));
    const RECT laid = row(*control.layout);
    const HWND parent = control.layout->parent.empty() ? window->hwnd() : window->handle(control.layout->parent);
    EXPECT_EQ(parent, GetParent(control.hwnd));
    if (control.layout->kind != ControlKind::label) {
      EXPECT_EQ(show(laid), show(control.place));
      continue;
    }
    // A label starts where its row starts and holds its whole text; it
    // may grow to the right and around its centre line, never shrink.
    const SIZE text = textExtent(control.hwnd);
    EXPECT_EQ(laid.left, control.place.left);
    EXPECT_LE(control.place.top, laid.top);
    EXPECT_GE(control.place.bottom, laid.bottom);
    EXPECT_GE(control.place.right, laid.right);
    EXPECT_LE(std::abs((control.place.top + control.place.bottom) - (laid.top + laid.bottom)), 1)
        << show(control.place);
    EXPECT_GE(control.place.right - control.place.left, text.cx) << show(control.place);
    EXPECT_GE(control.place.bottom - control.place.top, text.cy) << show(control.place);
  }
}

TEST_F(WindowRectangles, NoTwoControlsOfOneParentOverlap) {
  const std::vector<Placed> placed = children();
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      if (GetParent(placed[i].hwnd) != GetParent(placed[j].hwnd)) continue;
      RECT common{};
      EXPECT_FALSE(IntersectRect(&common, &placed[i].place, &placed[j].place))
          << placed[i].layout->name << " " << show(placed[i].place) << " and " << placed[j].layout->name
          << " " << show(placed[j].place);
    }
  }
}

// The Linux window's rectangles, "name left top width height" a line, as
// the native build's window_rectangles writes them (scripts/window-rectangles.sh).
std::map<std::string, RECT> linuxRectangles() {
  std::map<std::string, RECT> rectangles;
  const char* path = std::getenv("QUENZAR_LINUX_RECTANGLES");
  if (path == nullptr) return rectangles;
  std::ifstream file(path);
  std::string name;
  int left, top, width, height;
  while (file >> name >> left >> top >> width >> height) {
    rectangles[name] = {left, top, left + width, top + height};
  }
  return rectangles;
}

TEST_F(WindowRectangles, AtNinetySixDotsPerInchTheLinuxWindowHasTheSameRectangles) {
  ASSERT_EQ(96, window->scaled(96)) << "compare at 96 dots per inch only";
  const std::map<std::string, RECT> onLinux = linuxRectangles();
  ASSERT_FALSE(onLinux.empty()) << "no rectangles of the Linux window: QUENZAR_LINUX_RECTANGLES names "
                                << "the file scripts/window-rectangles.sh writes";
  for (const Placed& control : children()) {
    const std::string name(control.layout->name);
    SCOPED_TRACE(name);
    ASSERT_EQ(1u, onLinux.count(name));
    const RECT there = onLinux.at(name);
    // Labels grow to their texts, measured in each desktop's own font, so
    // only their rows are held: both contain it. Everything else is the
    // same rectangle on both desktops.
    if (control.layout->kind == ControlKind::label) {
      const RECT laid = row(*control.layout);
      RECT common{};
      EXPECT_TRUE(IntersectRect(&common, &there, &laid) && EqualRect(&common, &laid)) << "Linux " << show(there);
      EXPECT_TRUE(IntersectRect(&common, &control.place, &laid) && EqualRect(&common, &laid))
          << "this window " << show(control.place);
      continue;
    }
    EXPECT_TRUE(EqualRect(&there, &control.place))
        << "Linux " << show(there) << ", this window " << show(control.place);
  }
}

}  // namespace
}  // namespace quenzar::testing
