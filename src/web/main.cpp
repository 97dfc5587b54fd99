// The page's program: the same start-up checks as the desktop programs,
// then the window drawn by the page. main returns once the window is shown;
// the runtime stays, and the page's events call the handlers from then on.

#include "web/gbk_text.h"
#include "web/page_bridge.h"
#include "web/web_desktop.h"
#include "web/web_window.h"
#include "window/main_window_layout.h"
#include "window/startup.h"
#include "window/tool_window_layout.h"

namespace {

// The fatal error box, then a page without a window: the program has ended.
int failStartup(quenzar::Desktop& desktop, std::string_view message) {
  using quenzar::web::fromUtf8;
  using quenzar::web::toGbk;
  desktop.showMessageBox(toGbk(fromUtf8(quenzar::fatalErrorText(message))),
                         toGbk(fromUtf8(quenzar::kFatalErrorTitle)), quenzar::BoxIcon::error);
  quenzar::web::page::endProgram();
  return -1;
}

}  // namespace

int main() {
  static quenzar::web::WebDesktop desktop;
  quenzar::attachDesktop(&desktop);
  const quenzar::WindowLayout& layout = quenzar::mainWindowLayout();
  if (const std::string_view fatal = quenzar::prepareStartup(&layout); !fatal.empty()) {
    return failStartup(desktop, fatal);
  }
  static quenzar::web::WebWindow window(layout);
  if (!window.build()) {
    window.endEventsForGood();
    return failStartup(desktop, quenzar::kWindowNotCreated);
  }
  // The tool window's panel, reached from the link above the window.
  static quenzar::web::WebWindow tools(quenzar::toolWindowLayout(), quenzar::callBoundHandler,
                                       quenzar::web::kSecondWindowBase);
  if (!tools.build()) tools.endEventsForGood();
  return 0;
}
