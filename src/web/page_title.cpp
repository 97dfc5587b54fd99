#include "web/page_title.h"

#include <emscripten.h>

#include "web/gbk_text.h"
#include "web/page_bridge.h"

namespace quenzar::web {

void PageTitle::set(std::string_view gbk) {
  gbk_.assign(gbk);
  waiting_ = true;
  if (untilClock_ > 0) {
    --untilClock_;
    return;
  }
  untilClock_ = kTitlesPerClockReading - 1;
  if (emscripten_get_now() - lastShown_ < kTitleIntervalMs) return;
  handOver();
  page::drawOnce();
  lastShown_ = emscripten_get_now();
}

std::string PageTitle::text() const {
  // What the page shows: a text that is no valid GBK reads back in the
  // form the page gives it.
  return toGbk(fromGbk(gbk_));
}

void PageTitle::settle() {
  if (waiting_) handOver();
}

void PageTitle::beginHandler() {
  lastShown_ = emscripten_get_now();
  untilClock_ = 0;
}

void PageTitle::handOver() {
  waiting_ = false;
  page::setTitle(fromGbk(gbk_));
}

}  // namespace quenzar::web
