// What the page must give, from the native program: the layout table and
// the keyboard orders as the shell computes them, and the handlers run on
// the fakes of the two interfaces, driven from the command line. The
// browser tests run it with the same inputs they give the page.
//
// Arguments, done in order (texts in UTF-8, as GBK in the controls):
//   layout            the window (title, outer size), then every control, one
//                     line each, tab-separated: name, kind, parent, left, top,
//                     width, height, visible, multi-line, font pixel height,
//                     checked, text (UTF-8)
//   keys              the Tab order, one name a line, then an empty line and
//                     the radio buttons in the order the arrows go
//   set:NAME=TEXT     the control's text, no event
//   type:NAME=TEXT    the control's text, then its text changed handler
//   check:NAME        this radio button checked, the others of its group not
//   click:NAME        the control's clicked handler
//   memory:BYTES      the memory the desktop says the program may use
//   time:NAME=RUNS    the control's clicked handler RUNS times; the fastest
//                     run's milliseconds on a line (the pure computation of
//                     a run, for the page's benchmark)
//   print:NAME        the control's text to standard output: its length in
//                     bytes on a line, then the bytes
//   print-boxes       the same for the text of every message box so far
// The window starts as the layout builds it, after its created handler.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "arithmetic/float_environment.h"
#include "support/fake_controls.h"
#include "support/fake_desktop.h"
#include "support/gbk.h"
#include "window/keyboard_order.h"
#include "window/main_window_layout.h"

namespace {

using namespace quenzar;

void runBound(std::string_view name, ControlEvent event) {
  const ControlLayout* control = findControl(mainWindowLayout(), name);
  if (control == nullptr) throw std::runtime_error("no control " + std::string(name));
  for (const EventBinding& binding : control->bindings) {
    if (binding.event == event) binding.handler();
  }
}

const char* kindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::mainWindow: return "window";
    case ControlKind::editBox: return "edit";
    case ControlKind::groupBox: return "group";
    case ControlKind::label: return "label";
    case ControlKind::button: return "button";
    case ControlKind::radioButton: return "radio";
    case ControlKind::fileDialog: return "file-dialog";
    case ControlKind::dropDown: return "drop-down";
    case ControlKind::codeBox: return "code";
    case ControlKind::pages: return "pages";
    case ControlKind::page: return "page";
  }
  return "?";
}

void printLayout(const WindowLayout& layout) {
  std::cout << "window\t" << layout.title << '\t' << layout.outerWidth << '\t'
            << layout.outerHeight << '\n';
  for (const ControlLayout& c : layout.controls) {
    std::cout << c.name << '\t' << kindName(c.kind) << '\t' << c.parent << '\t' << c.left << '\t'
              << c.top << '\t' << c.width << '\t' << c.height << '\t' << c.visible << '\t'
              << c.edit.multiLine << '\t' << c.edit.font.pixelHeight << '\t' << c.checked << '\t'
              << c.text << '\n';
  }
}

void printKeys(const WindowLayout& layout) {
  const std::vector<const ControlLayout*> order = tabOrderList(layout);
  for (const ControlLayout* c : order) std::cout << c->name << '\n';
  std::cout << '\n';
  const ControlLayout* first = nullptr;
  for (const ControlLayout* c : order) {
    if (c->kind == ControlKind::radioButton) {
      first = c;
      break;
    }
  }
  for (const ControlLayout* c = first; c != nullptr;) {
    std::cout << c->name << '\n';
    c = nextRadioButton(order, c->name, true);
    if (c == first) break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using testing::gbk;
  setFloatingPointState();
  testing::FakeControls controls;
  testing::FakeDesktop desktop;
  const WindowLayout& layout = mainWindowLayout();
  for (const ControlLayout& control : layout.controls) {
    controls.texts[std::string(control.name)] = gbk(control.text);
    controls.checked[std::string(control.name)] = control.checked;
  }
  for (const EventBinding& binding : layout.bindings) binding.handler();  // created

  try {
    for (int i = 1; i < argc; ++i) {
      const std::string_view arg = argv[i];
      const std::size_t colon = arg.find(':');
      const std::string_view verb = arg.substr(0, colon);
      const std::string_view rest = colon == std::string_view::npos ? "" : arg.substr(colon + 1);
      const std::size_t equals = rest.find('=');
      const std::string name(rest.substr(0, equals));
      const std::string text(equals == std::string_view::npos ? "" : rest.substr(equals + 1));
      if (verb == "layout") {
        printLayout(layout);
      } else if (verb == "keys") {
        printKeys(layout);
      } else if (verb == "set" || verb == "type") {
        controls.texts[name] = gbk(text);
        if (verb == "type") runBound(name, ControlEvent::textChanged);
      } else if (verb == "check") {
        const ControlLayout* radio = findControl(layout, name);
        for (const ControlLayout& other : layout.controls) {
          if (other.kind == ControlKind::radioButton && other.parent == radio->parent) {
            controls.checked[std::string(other.name)] = false;
          }
        }
        controls.checked[name] = true;
      } else if (verb == "click") {
        runBound(name, ControlEvent::clicked);
      } else if (verb == "time") {
        double best = 1e300;
        for (int run = std::stoi(text); run > 0; --run) {
          const auto start = std::chrono::steady_clock::now();
          runBound(name, ControlEvent::clicked);
          best = std::min(best, std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start).count());
        }
        std::cout << best << '\n';
      } else if (verb == "memory") {
        desktop.memory = std::stoull(std::string(rest));
      } else if (verb == "print-boxes") {
        for (const testing::FakeDesktop::Box& box : desktop.boxes) {
          std::cout << box.gbkText.size() << '\n' << box.gbkText;
        }
      } else if (verb == "print") {
        const std::string& bytes = controls.texts[name];
        std::cout << bytes.size() << '\n';
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      } else {
        throw std::runtime_error("unknown argument " + std::string(arg));
      }
    }
  } catch (const std::exception& error) {
    std::cerr << "page_reference: " << error.what() << '\n';
    return 2;
  }
  return 0;
}
