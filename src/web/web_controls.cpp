#include "web/web_controls.h"

#include <new>

#include "web/gbk_text.h"
#include "web/page_bridge.h"
#include "web/web_window.h"

namespace quenzar::web {
namespace {

// The kinds whose text a handler reads and writes: edit boxes, code boxes
// and drop-down lists (the chosen item).
bool holdsText(ControlKind kind) {
  return kind == ControlKind::editBox || kind == ControlKind::codeBox || kind == ControlKind::dropDown;
}

}  // namespace

// A name that is no edit box reads as the empty text and takes no writes:
// handlers only ever name the controls of their own window.
std::string WebControls::text(std::string_view control) {
  if (control == window_.layout().name) return window_.title().text();
  const int index = window_.indexOf(control);
  if (index == page::kNoControl || !holdsText(window_.control(index).kind)) return {};
  if (ResultsBox* box = window_.resultsBox(index)) return box->text();
  return toGbk(page::text(window_.pageIndex(index)));
}

void WebControls::setText(std::string_view control, std::string_view gbk) {
  if (control == window_.layout().name) {
    window_.title().set(gbk);  // no event
    return;
  }
  const int index = window_.indexOf(control);
  if (index == page::kNoControl || !holdsText(window_.control(index).kind)) return;
  if (ResultsBox* box = window_.resultsBox(index)) {
    box->setText(gbk);
  } else {
    page::setText(window_.pageIndex(index), fromGbk(gbk));
  }
  window_.raise(index, ControlEvent::textChanged);
}

bool WebControls::isChecked(std::string_view control) {
  const int index = window_.indexOf(control);
  if (index == page::kNoControl || window_.control(index).kind != ControlKind::radioButton) {
    return false;
  }
  return page::isChecked(window_.pageIndex(index));
}

bool WebControls::appendToEnd(std::string_view control, std::string_view gbk) {
  const int index = window_.indexOf(control);
  if (index == page::kNoControl || window_.control(index).kind != ControlKind::editBox) return true;
  try {
    if (ResultsBox* box = window_.resultsBox(index)) {
      box->append(gbk);
    } else {
      page::appendToEnd(window_.pageIndex(index), fromGbk(gbk));
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  window_.raise(index, ControlEvent::textChanged);
  return true;
}

}  // namespace quenzar::web
