#pragma once
// The progress of a long run on standard error, for a person watching a
// terminal: how far it is (crystals of the search, lines of a table), how
// many lines it found, and the time left. It appears only once a run has
// lasted half a second, changes a few times a second, and is never written
// when standard error is not a terminal, nor when the lines themselves go
// to the same terminal.

#include <chrono>
#include <cstdint>
#include <string>

namespace quenzar::cli {

class ProgressBar {
 public:
  // what: what is counted ("晶振", "定时器值"), UTF-8.
  ProgressBar(bool shown, std::uint64_t total, std::string what);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // done of the total so far, and lines found; cheap enough for every line.
  void update(std::uint64_t done, std::uint64_t linesFound) {
    done_ = done;
    lines_ = linesFound;
    if (shown_ && ++calls_ % kCallsPerClockReading == 0) redraw(false);
  }
  // The run has ended: a last line with the count and the time taken, if
  // the bar had appeared.
  void finish();

 private:
  static constexpr std::uint64_t kCallsPerClockReading = 64;
  void redraw(bool force);
  void show(const std::string& utf8Line);

  bool shown_;
  std::uint64_t total_;
  std::string what_;
  std::uint64_t done_ = 0, lines_ = 0, calls_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastDrawn_{};
  bool drawn_ = false;
  std::size_t lastColumns_ = 0;
};

}  // namespace quenzar::cli
