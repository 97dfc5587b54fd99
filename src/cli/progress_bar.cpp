#include "cli/progress_bar.h"

#include <algorithm>
#include <cstdio>

#include "cli/interruption.h"
#include "cli/terminal.h"
#include "unicode/utf8.h"

namespace quenzar::cli {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFirstAfter = std::chrono::milliseconds(500);
constexpr auto kRedrawEvery = std::chrono::milliseconds(200);
constexpr int kBarWidth = 20;
constexpr int kShortestBar = 5;

// The bytes of the character at the start of a line's text, which is
// always whole UTF-8 (a byte that starts none counts as one), and the
// columns a terminal gives it: a Chinese character (3 bytes or more) two.
std::size_t bytesAt(const std::string& utf8, std::size_t i) {
  return std::max<std::size_t>(utf8::sequenceLength(static_cast<unsigned char>(utf8[i])), 1);
}
std::size_t columnsFor(std::size_t bytes) { return bytes >= 3 ? 2 : 1; }

// Columns a UTF-8 text takes on a terminal.
std::size_t columnsOf(const std::string& utf8) {
  std::size_t columns = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = bytesAt(utf8, i);
    columns += columnsFor(length);
    i += length;
  }
  return columns;
}

// The text cut to at most columns columns, at a character's start.
std::string cutToColumns(const std::string& utf8, std::size_t columns) {
  std::size_t used = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = bytesAt(utf8, i);
    used += columnsFor(length);
    if (used > columns) return utf8.substr(0, i);
    i += length;
  }
  return utf8;
}

// The widest line that a terminal of this width shows without wrapping:
// one column stays free, where some terminals would move to the next line.
std::size_t usableColumns() { return static_cast<std::size_t>(std::max(errorColumns() - 1, 1)); }

std::string minutesAndSeconds(double seconds) {
  const auto whole = static_cast<long long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  return text;
}

}  // namespace

ProgressBar::ProgressBar(bool shown, std::uint64_t total, std::string what)
    : shown_(shown), total_(total), what_(std::move(what)) {}

ProgressBar::~ProgressBar() {
  if (drawn_) setProgressLineOpen(false);
}

void ProgressBar::redraw(bool force) {
  const Clock::time_point now = Clock::now();
  if (!force && (now - start_ < kFirstAfter || now - lastDrawn_ < kRedrawEvery)) return;
  lastDrawn_ = now;
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  const std::uint64_t done = std::min(done_, total_);
  const double share = total_ > 0 ? static_cast<double>(done) / static_cast<double>(total_) : 0.0;
  std::string text = what_ + " " + std::to_string(done) + "/" + std::to_string(total_);
  text += "  已找到 " + std::to_string(lines_) + " 行";
  if (done > 0 && done < total_) text += "  还要 " + minutesAndSeconds(elapsed / share - elapsed);
  // The bar gives way first in a narrow terminal, then the end of the text.
  const std::size_t columns = usableColumns();
  const std::size_t textColumns = columnsOf(text);
  const std::size_t room = columns > textColumns + 3 ? columns - textColumns - 3 : 0;
  const int barWidth = static_cast<int>(std::min<std::size_t>(kBarWidth, room));
  if (barWidth < kShortestBar) {
    show(text);
    return;
  }
  const int filled = static_cast<int>(share * barWidth);
  std::string line(1, '[');
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(barWidth - filled), '.');
  show(line + "] " + text);
}

void ProgressBar::show(const std::string& wholeLine) {
  const std::size_t usable = usableColumns();
  const std::string utf8Line = cutToColumns(wholeLine, usable);
  const std::size_t columns = columnsOf(utf8Line);
  std::string padded = "\r" + utf8Line;
  // Blanks over the rest of the line before, within the terminal's width.
  const std::size_t before = std::min(lastColumns_, usable);
  if (columns < before) padded += std::string(before - columns, ' ');
  lastColumns_ = columns;
  setProgressLineOpen(true);
  drawn_ = true;
  writeMessage(Stream::error, padded);
}

void ProgressBar::finish() {
  if (!drawn_) return;
  const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", elapsed);
  show("完成：找到 " + std::to_string(lines_) + " 行，用时 " + seconds + " 秒");
  writeMessage(Stream::error, "\n");
  setProgressLineOpen(false);
  drawn_ = false;
}

}  // namespace quenzar::cli
