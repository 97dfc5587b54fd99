#include "qt/title_pacer.h"

#include <QMetaObject>
#include <algorithm>
#include <vector>

#include "qt/gbk_text.h"

namespace quenzar::qt {
namespace {

TitleClock& clock() {
  static TitleClock current;
  return current;
}

std::chrono::steady_clock::time_point now() {
  const TitleClock& read = clock();
  return read ? read() : std::chrono::steady_clock::now();
}

// Every live pacer, for the hand-over before a modal box. One per window.
std::vector<TitlePacer*>& livePacers() {
  static std::vector<TitlePacer*> pacers;
  return pacers;
}

}  // namespace

void setTitleClock(TitleClock read) { clock() = std::move(read); }

TitlePacer::TitlePacer(QWidget& window) : window_(&window) {
  title_ = toGbk(window.windowTitle());
  livePacers().push_back(this);
}

TitlePacer::~TitlePacer() { std::erase(livePacers(), this); }

void TitlePacer::set(std::string_view gbk) {
  title_.assign(gbk);
  waiting_ = true;
  const auto at = now();
  if (pace_.isDue(at.time_since_epoch())) {
    handOverAt(at);
    return;
  }
  if (!queued_ && window_) {
    queued_ = true;
    // The window is the context: a pacer outlived by its window is never
    // reached, and the window owns nothing that outlives it.
    QMetaObject::invokeMethod(
        window_.data(),
        [this] {
          queued_ = false;
          handOver();
        },
        Qt::QueuedConnection);
  }
}

std::string TitlePacer::text() const {
  // What the window shows: a text that is no valid GBK reads back in the
  // form the window gives it.
  return toGbk(fromGbk(title_));
}

void TitlePacer::handOver() {
  if (waiting_) handOverAt(now());
}

void TitlePacer::handOverAt(std::chrono::steady_clock::time_point at) {
  if (!waiting_ || !window_) return;
  waiting_ = false;
  pace_.handedOver(at.time_since_epoch());
  window_->setWindowTitle(fromGbk(title_));
}

void handOverWaitingTitles() {
  for (TitlePacer* pacer : livePacers()) pacer->handOver();
}

}  // namespace quenzar::qt
