#include "firmware/delay_loop.h"

#include <algorithm>

namespace quenzar::firmware {
namespace {

constexpr std::int64_t kMaxCount = 256;
// More NOPs than this and the tail loop does it in fewer bytes.
constexpr std::int64_t kMostPad = 8;
// What the tail loop and one NOP can make up: 1 + 2 x 256 + 1.
constexpr std::int64_t kMostLeftOver = 1 + 2 * kMaxCount + 1;
// Near three full loops of 256 the sums lie too far apart for the tail to
// fill every gap. Every count up to this bound has its loops: all of them
// were tried once (2 s at 48 MHz); the tests walk the short ones, the
// bound's neighbourhood and a sample between.
constexpr std::int64_t kLongestDelay = 8'000'000;

// One pass of each level: the innermost is its DJNZ; each level around it
// adds its MOV (1) before and its DJNZ (2) after.
std::int64_t innerCycles(std::int64_t c) { return 2 * c; }
std::int64_t middleCycles(std::int64_t b, std::int64_t c) { return b * (1 + innerCycles(c) + 2); }
std::int64_t outerCycles(std::int64_t a, std::int64_t b, std::int64_t c) { return a * (1 + middleCycles(b, c) + 2); }

std::string n(std::int64_t value) { return std::to_string(value); }

}  // namespace

std::int64_t longestDelayCycles() { return kLongestDelay; }

std::int64_t delayCycles(const DelayLoop& l) {
  std::int64_t loops = 0;
  switch (l.levels) {
    case 1: loops = 1 + innerCycles(l.inner); break;
    case 2: loops = 1 + middleCycles(l.middle, l.inner); break;
    case 3: loops = 1 + outerCycles(l.outer, l.middle, l.inner); break;
    default: break;
  }
  const std::int64_t tail = l.tail > 0 ? 1 + 2 * static_cast<std::int64_t>(l.tail) : 0;
  return kDelayCallAndReturn + loops + tail + l.pad;
}

std::string delayCycleSum(const DelayLoop& l) {
  const std::string inner = "2 x " + n(l.inner);
  const std::string middle = n(l.middle) + " x (1 + " + inner + " + 2)";
  std::string loops;
  switch (l.levels) {
    case 1: loops = " + 1 + " + inner; break;
    case 2: loops = " + 1 + " + middle; break;
    case 3: loops = " + 1 + " + n(l.outer) + " x (1 + " + middle + " + 2)"; break;
    default: break;
  }
  const std::string tail = l.tail > 0 ? " + 1 + 2 x " + n(l.tail) : std::string();
  return "2" + loops + tail + (l.pad > 0 ? " + " + n(l.pad) : std::string()) + " + 2";
}

std::optional<DelayLoop> delayLoopFor(std::int64_t cycles) {
  if (cycles < kDelayCallAndReturn || cycles > kLongestDelay) return std::nullopt;
  const std::int64_t room = cycles - kDelayCallAndReturn;
  if (room <= kMostPad) return DelayLoop{0, 1, 1, 1, 0, static_cast<std::uint32_t>(room)};
  const std::int64_t loopRoom = room - 1;  // the first level's MOV
  std::optional<DelayLoop> best;
  std::int64_t bestLeft = 0;
  const auto consider = [&](int levels, std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t used) {
    const std::int64_t left = loopRoom - used;
    if (left < 0 || (best && left >= bestLeft)) return;
    best = DelayLoop{levels, static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                     static_cast<std::uint32_t>(c), 0, 0};
    bestLeft = left;
  };
  // For each level the largest innermost count that fits leaves the least
  // over for the counts around it; fewer levels where they leave as little.
  if (const std::int64_t c = std::min(kMaxCount, loopRoom / 2); c >= 1) consider(1, 1, 1, c, innerCycles(c));
  for (std::int64_t b = 1; b <= kMaxCount && bestLeft > 1; ++b) {
    const std::int64_t c = std::min(kMaxCount, (loopRoom / b - 3) / 2);
    if (c < 1) break;
    consider(2, 1, b, c, middleCycles(b, c));
  }
  for (std::int64_t a = 1; a <= kMaxCount && bestLeft > 1; ++a) {
    for (std::int64_t b = 1; b <= kMaxCount && bestLeft > 0; ++b) {
      const std::int64_t c = std::min(kMaxCount, ((loopRoom / a - 3) / b - 3) / 2);
      if (c < 1) break;
      consider(3, a, b, c, outerCycles(a, b, c));
    }
  }
  if (!best || bestLeft > kMostLeftOver) return std::nullopt;
  // What is left over: NOPs where few, else the tail loop and at most one NOP.
  if (bestLeft <= kMostPad) {
    best->pad = static_cast<std::uint32_t>(bestLeft);
  } else {
    best->tail = static_cast<std::uint32_t>((bestLeft - 1) / 2);
    best->pad = static_cast<std::uint32_t>((bestLeft - 1) % 2);
  }
  return best;
}

}  // namespace quenzar::firmware
