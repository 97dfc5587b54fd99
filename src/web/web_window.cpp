/*
 * Builds a window on the page from a layout and carries the page's control events to the bound
 * handlers. build() creates the page's window or panel and each control with events suspended,
 * keeps a ResultsBox for each multi-line edit box, and gives the page each control's Tab and radio
 * neighbours. It then creates control access, raises created, settles and shows the window. Two
 * file-scope pointers record the main window and the panel, and quenzar_raise picks between them
 * by index range. settle() tells the page which boxes changed and hands over the last title.
 */
#include "web/web_window.h"

#include <emscripten.h>

#include <algorithm>

#include "web/gbk_text.h"
#include "web/page_bridge.h"
#include "web/web_controls.h"
#include "window/keyboard_order.h"

namespace quenzar::web {
namespace {

// Set by the constructor of the window with index base 0 and cleared by its destructor only while
// it still points at that window.
WebWindow* live = nullptr;
// Any window built with a nonzero index base lands here, so building a second panel replaces the
// first one here.
WebWindow* second = nullptr;

// The height of the sunken edge around an edit box.
constexpr int kEdgeHeight = 2;

// A single-line box is at least one line of its font high, plus its edges.
// For the Song faces the layout asks for, a line (the height of 吴) is the
// character height itself.
int drawnHeight(const ControlLayout& control) {
  // Only a single-line edit box with a named face can grow: a layout height of 18 with a 16-pixel
  // font gives max(18, 16 + 4) = 20; every other control keeps its layout height.
  if (control.kind != ControlKind::editBox || control.edit.multiLine ||
      control.edit.font.face.empty()) {
    return control.height;
  }
  return std::max(control.height, control.edit.font.pixelHeight + 2 * kEdgeHeight);
}

// Every kind but mainWindow; build() stops with false at the first control of a kind that gives
// false here.
bool pageDraws(ControlKind kind) {
  switch (kind) {
    case ControlKind::editBox:
    case ControlKind::groupBox:
    case ControlKind::label:
    case ControlKind::button:
    case ControlKind::radioButton:
    case ControlKind::fileDialog:  // holds settings; nothing to draw
    case ControlKind::dropDown:
    case ControlKind::codeBox:
    case ControlKind::pages:
    case ControlKind::page:
      return true;
    case ControlKind::mainWindow:
      break;
  }
  return false;
}

}  // namespace

WebWindow* liveWindow() { return live; }
WebWindow* secondWindow() { return second; }

// The title starts as the layout's UTF-8 title in GBK; base 0 makes this the live window, any
// other base the second.
WebWindow::WebWindow(const WindowLayout& layout, HandlerCall call, int indexBase)
    : layout_(layout), indexBase_(indexBase), dispatcher_(call), title_(toGbk(fromUtf8(layout.title))) {
  (indexBase == 0 ? live : second) = this;
}

WebWindow::~WebWindow() {
  endEventsForGood();
  // Only the main window attached its control access in build(), so only it detaches.
  if (controlAccess_ && indexBase_ == 0) attachControls(nullptr);
  if (live == this) live = nullptr;
  if (second == this) second = nullptr;
}

int WebWindow::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < layout_.controls.size(); ++i) {
    if (layout_.controls[i].name == name) return static_cast<int>(i);
  }
  return page::kNoControl;
}

bool WebWindow::build() {
  {
    // Creating controls and setting the boxes' first texts must reach no handler; events come back
    // when this scope ends, before created is raised.
    ScopedEventSuspension building(dispatcher_);
    if (indexBase_ == 0) {
      page::createWindow(fromUtf8(layout_.title), layout_.outerWidth, layout_.outerHeight);
    } else {
      page::createPanel(fromUtf8(layout_.title), layout_.outerWidth, layout_.outerHeight);
    }
    for (std::size_t i = 0; i < layout_.controls.size(); ++i) {
      const ControlLayout& c = layout_.controls[i];
      if (!pageDraws(c.kind)) return false;
      const int parent = c.parent.empty() ? page::kNoControl : pageIndex(indexOf(c.parent));
      page::createControl(pageIndex(static_cast<int>(i)), c, parent, drawnHeight(c));
      if (c.kind == ControlKind::editBox && c.edit.multiLine) {
        const int index = static_cast<int>(i);
        // The page measures by its own number for the control, so the callback captures the page
        // index, while boxes_ is keyed by layout index for resultsBox().
        auto box = std::make_unique<ResultsBox>([index = pageIndex(index)](char16_t character) {
          return page::measureCharacter(index, character);
        });
        box->setText(toGbk(fromUtf8(c.text)));
        boxes_.emplace(index, std::move(box));
      }
    }
    const std::vector<const ControlLayout*> order = tabOrderList(layout_);
    for (const ControlLayout* c : order) {
      auto indexOrNone = [this](const ControlLayout* target) {
        return target == nullptr ? page::kNoControl : pageIndex(indexOf(target->name));
      };
      page::setKeyboardOrder(pageIndex(indexOf(c->name)), indexOrNone(nextInTabOrder(order, c->name, true)),
                             indexOrNone(nextInTabOrder(order, c->name, false)),
                             indexOrNone(nextRadioButton(order, c->name, true)),
                             indexOrNone(nextRadioButton(order, c->name, false)));
    }
  }
  // The panel's control access is never attached globally; it is only in scope while its own
  // events run, through raise().
  controlAccess_ = std::make_unique<WebControls>(*this);
  if (indexBase_ == 0) attachControls(controlAccess_.get());
  {
    const ControlsInScope scope(controlAccess_.get());
    dispatcher_.dispatchEvent(layout_.bindings, ControlEvent::created);
  }
  // Titles and box texts that created's handlers set reach the page before it is shown.
  settle();
  const std::vector<const ControlLayout*> order = tabOrderList(layout_);
  const int first = order.empty() ? page::kNoControl : pageIndex(indexOf(order.front()->name));
  if (indexBase_ == 0) {
    page::showWindow(first);
  } else {
    page::showPanel(first);
  }
  return true;
}

void WebWindow::raise(int index, ControlEvent event) {
  // An index outside the layout, such as one the page sends for nothing built here, raises
  // nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= layout_.controls.size()) return;
  const ControlsInScope scope(controlAccess_.get());
  dispatcher_.dispatchEvent(layout_.controls[index].bindings, event);
}

// Whatever the handler left waiting, title or changed boxes, goes to the page through settle()
// before the page regains control.
void WebWindow::raiseFromPage(int index, ControlEvent event) {
  title_.beginHandler();
  raise(index, event);
  settle();
}

ResultsBox* WebWindow::resultsBox(int index) {
  const auto found = boxes_.find(index);
  return found == boxes_.end() ? nullptr : found->second.get();
}

void WebWindow::settle() {
  for (const auto& [index, box] : boxes_) {
    // Only boxes whose changed flag is set are redrawn; the flag stays until the page calls
    // view().
    if (box->changed()) page::boxChanged(pageIndex(index));
  }
  title_.settle();
}

void WebWindow::endEventsForGood() {
  // Suspends at most once; a window already suspended is left as it is.
  if (dispatcher_.eventsSuspended() == 0) dispatcher_.suspendEvents();
}

}  // namespace quenzar::web

// The page's way in: an event of the control at index (1 clicked, 2 text
// changed). Called through ccall with the async option, since a handler may
// wait for a box or dialog.
extern "C" EMSCRIPTEN_KEEPALIVE void quenzar_raise(int index, int event) {
  quenzar::web::WebWindow* window = quenzar::web::liveWindow();
  // 1003, for example, names control 3 of the panel.
  if (index >= quenzar::web::kSecondWindowBase) {
    window = quenzar::web::secondWindow();
    index -= quenzar::web::kSecondWindowBase;
  }
  // An event for a window not built, or already destroyed, is dropped.
  if (window == nullptr) return;
  switch (event) {
    case 1:
      window->raiseFromPage(index, quenzar::ControlEvent::clicked);
      break;
    case 2:
      window->raiseFromPage(index, quenzar::ControlEvent::textChanged);
      break;
    default:
      break;
  }
}
