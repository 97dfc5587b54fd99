#pragma once
// How often a window's title reaches the desktop while a run sets one
// title after another: the rule of both desktop windows.
//
// A search sets one progress title per crystal, thousands a second. Each
// title that reaches the desktop has the caption drawn again (and on an X
// display queues a notice back to the program, which waits there until
// the run ends), which would make the caption the cost of a run. So a
// title goes over at most once per kTitleInterval while titles keep
// coming; one that has to wait goes over when the event loop next runs,
// or sooner when a box is about to open, and the last one set always
// arrives. (The page keeps a slower pace of its own: a title there costs
// the run a frame of the browser.)

#include <chrono>

namespace quenzar {

inline constexpr std::chrono::milliseconds kTitleInterval{50};

// The hand-overs of one window's title. Times are a steady clock's, as
// the time since its start.
class TitlePace {
 public:
  using Time = std::chrono::steady_clock::duration;

  // Whether a title set at now goes over at once: the first one does, and
  // any other kTitleInterval or more after the last hand-over.
  bool isDue(Time now) const { return !handedOver_ || now - last_ >= kTitleInterval; }
  void handedOver(Time now) {
    handedOver_ = true;
    last_ = now;
  }

 private:
  bool handedOver_ = false;
  Time last_{};
};

}  // namespace quenzar
