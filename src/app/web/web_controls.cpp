#include "app/web/web_controls.h"

#include <new>

#include "app/web/gbk_text.h"
#include "app/web/page_bridge.h"
#include "app/web/web_window.h"

namespace quenzar::web {
namespace {

// A multi-line box of the page breaks its lines with LF; the box's text
// breaks them with CR LF, as the saved file does.
std::u16string withCrLf(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 16);
  for (const char16_t c : text) {
    if (c == u'\n') out += u'\r';
    out += c;
  }
  return out;
}

}  // namespace

// A name that is no edit box reads as the empty text and takes no writes:
// handlers only ever name the controls of their own window.
std::string WebControls::text(std::string_view control) {
  if (control == window_.layout().name) return window_.title().text();
  const int index = window_.indexOf(control);
  if (index == page::kNoControl || window_.control(index).kind != ControlKind::editBox) return {};
  const bool multiLine = window_.control(index).edit.multiLine;
  if (multiLine) window_.results().flush(index);
  const std::u16string shown = page::text(index);
  return toGbk(multiLine ? withCrLf(shown) : shown);
}

void WebControls::setText(std::string_view control, std::string_view gbk) {
  if (control == window_.layout().name) {
    window_.title().set(gbk);  // no event
    return;
  }
  const int index = window_.indexOf(control);
  if (index == page::kNoControl || window_.control(index).kind != ControlKind::editBox) return;
  window_.results().discard(index);
  page::setText(index, fromGbk(gbk));
  window_.raise(index, ControlEvent::textChanged);
}

bool WebControls::isChecked(std::string_view control) {
  const int index = window_.indexOf(control);
  if (index == page::kNoControl || window_.control(index).kind != ControlKind::radioButton) {
    return false;
  }
  return page::isChecked(index);
}

bool WebControls::appendToEnd(std::string_view control, std::string_view gbk) {
  const int index = window_.indexOf(control);
  if (index == page::kNoControl || window_.control(index).kind != ControlKind::editBox) return true;
  try {
    if (window_.control(index).edit.multiLine) {
      window_.results().append(index, gbk);
    } else {
      page::appendToEnd(index, fromGbk(gbk), true);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  window_.raise(index, ControlEvent::textChanged);
  return true;
}

}  // namespace quenzar::web
