#pragma once
// The window drawn by the page from a layout: it keeps the event
// dispatcher, the control access that handlers use, the paced title and the
// multi-line boxes, whose text lives here and which the page only draws. The page raises the events of its
// controls here (quenzar_raise); Tab, the arrows and the typed-character
// filter are the page's own, from the orders given to it at build time.

#include <map>
#include <memory>
#include <string_view>

#include "seam/control_access.h"
#include "web/page_title.h"
#include "web/results_box.h"
#include "window/event_dispatch.h"
#include "window/window_layout.h"

namespace quenzar::web {

// The page's controls of a second window (the tool window's panel) are
// numbered from here, so that one number names one control of the page.
inline constexpr int kSecondWindowBase = 1000;

class WebWindow {
 public:
  // indexBase 0: the main window, the one handlers act on; kSecondWindowBase:
  // the tool window's panel, whose handlers act on it while its events run.
  WebWindow(const WindowLayout& layout, HandlerCall call = callBoundHandler, int indexBase = 0);
  ~WebWindow();
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;

  // Draws the window and its controls with events suspended, raises created
  // and shows the window with the focus on the first control of the Tab
  // order. False when the layout names a kind the page cannot draw.
  bool build();

  const WindowLayout& layout() const { return layout_; }
  // The control's index in the layout's list, or page::kNoControl.
  int indexOf(std::string_view name) const;
  const ControlLayout& control(int index) const { return layout_.controls[index]; }
  // The number by which the page knows the control at index.
  int pageIndex(int index) const { return indexBase_ + index; }

  // An event of a control; from the page, or from a write of control access.
  void raise(int index, ControlEvent event);
  // The page's own events (the user's): a handler runs inside, and what it
  // left waiting reaches the page before the call returns.
  void raiseFromPage(int index, ControlEvent event);

  PageTitle& title() { return title_; }
  // The multi-line box at index, or nullptr for any other control.
  ResultsBox* resultsBox(int index);
  // Before a box or dialog opens and when a handler ends: the last title
  // reaches the page, and the boxes that changed are drawn again.
  void settle();
  // From here on no event is dispatched, ever.
  void endEventsForGood();

 private:
  const WindowLayout& layout_;
  int indexBase_;
  EventDispatcher dispatcher_;
  PageTitle title_;
  std::map<int, std::unique_ptr<ResultsBox>> boxes_;
  std::unique_ptr<Controls> controlAccess_;
};

// The live window, which the desktop settles before its boxes; nullptr
// before the window is built.
WebWindow* liveWindow();
// The tool window's panel; nullptr before it is built.
WebWindow* secondWindow();

}  // namespace quenzar::web
