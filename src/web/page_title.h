#pragma once
// The window's title, handed to the page at a pace a run can afford.
//
// A search sets one progress title per crystal, thousands a second, while
// the handler holds the page's only thread. The page shows a title only
// when it is given back to the browser to draw a frame, and a frame costs a
// run far more than a title; the tab's own title costs the browser a
// message each time. So each title is kept here, and at most once per
// kTitleIntervalMs of a handler the last one goes to the caption line and
// the document's title and the page draws it; a run shorter than that
// shows only its completion text, as a person could not have read more. A
// title that waits goes over when the handler ends or before a box opens
// (settle). text() is always the last title set, whether or not the page
// shows it yet.

#include <string>
#include <string_view>

namespace quenzar::web {

inline constexpr double kTitleIntervalMs = 250;
// Reading the clock is a trip out to the page's script, which once per
// crystal costs a search a few percent: it is read once per this many titles.
inline constexpr unsigned kTitlesPerClockReading = 32;

class PageTitle {
 public:
  explicit PageTitle(std::string_view gbk) : gbk_(gbk) {}

  // The new title, GBK.
  void set(std::string_view gbk);
  // The last title set, GBK, as the page shows it once handed over.
  std::string text() const;
  // Hands a waiting title over now, without drawing.
  void settle();
  // A handler begins: its first title waits a whole interval.
  void beginHandler();

 private:
  void handOver();

  std::string gbk_;
  bool waiting_ = false;
  double lastShown_ = 0;
  unsigned untilClock_ = 0;  // titles to go before the clock is read again
};

}  // namespace quenzar::web
