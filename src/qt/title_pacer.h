#pragma once
// The main window's title, handed to the window at the pace of
// window/title_pace.h: kept here, and handed over when the pace allows; a
// title that has to wait goes over when the event loop next runs, or
// sooner when a modal box is about to open (the completion report).
// text() is always the last title set, whether or not it went over yet.

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "window/title_pace.h"

namespace quenzar::qt {

using TitleClock = std::function<std::chrono::steady_clock::time_point()>;
// The clock the pacers read; tests put their own in. An empty clock restores
// the steady clock.
void setTitleClock(TitleClock clock);

class TitlePacer {
 public:
  explicit TitlePacer(QWidget& window);
  ~TitlePacer();
  TitlePacer(const TitlePacer&) = delete;
  TitlePacer& operator=(const TitlePacer&) = delete;

  // The new title, GBK. Goes to the window now when the pace allows,
  // otherwise as soon as the event loop runs.
  void set(std::string_view gbk);
  // The last title set, GBK, as the window shows it once handed over.
  std::string text() const;
  // Hands a waiting title over now.
  void handOver();

 private:
  void handOverAt(std::chrono::steady_clock::time_point at);

  QPointer<QWidget> window_;
  std::string title_;
  bool waiting_ = false;   // title_ has not reached the window yet
  bool queued_ = false;    // a hand-over is queued for the event loop
  TitlePace pace_;
};

// Hands every waiting title over, before a box opens its own loop.
void handOverWaitingTitles();

}  // namespace quenzar::qt
