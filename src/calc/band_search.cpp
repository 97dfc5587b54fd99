#include "calc/band_search.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "arithmetic/extended_precision.h"
#include "calc/result_line.h"
#include "calc/timer_math.h"
#include "calc/working_variables.h"
#include "text/format_number.h"
#include "text/join_text.h"

namespace quenzar {
namespace {

// The search always uses the 8-bit count.
constexpr double kSearchModulus = 256.0;

constexpr std::string_view kSearchingTitle = "\xd5\xfd\xd4\xda\xd1\xb0\xd5\xd2";  // "正在寻找"
constexpr std::string_view kSearchingTitleEnd = "MHz.";

// The timer value as the number of cycles to overflow, d = 256 - value:
// 1 for 255, 256 for 0. The pass visits d upward, and the period grows.
constexpr int kFirstDistance = 1;
constexpr int kLastDistance = 256;
constexpr int kNoDistance = kLastDistance + 1;  // the pass runs through 0

std::uint8_t timerValueAt(int d) { return static_cast<std::uint8_t>(kLastDistance - d); }

// The stored period of d cycles. The stored difference 256 - value that
// computeOutput forms is exactly d (both are whole numbers far below 2^53),
// so this is the same product.
double periodAt(int d, double cycle) { return extended::product(static_cast<double>(d), cycle); }

// A line or a title, written into a buffer the run reuses.
struct LineBuffer {
  char bytes[kResultLineMaxSize];
};

std::string_view resultLine(LineBuffer& line, double crystal, std::uint8_t timerValue,
                            double output) {
  const char* end = writeResultLine(line.bytes, crystal, timerValue, output);
  return {line.bytes, static_cast<std::size_t>(end - line.bytes)};
}

// The pass over one crystal value by value, as in the plain loop, with the
// line made in the reused buffer. False when a line was refused.
bool searchTimerValues(SearchOutput& output, LineBuffer& line) {
  timerByte = 255;
  do {
    computeOutput(kSearchModulus, timerByte);
    if (isBelow(outputKHz, lowerKHz)) return true;
    if (isAtMost(outputKHz, upperKHz) &&
        !output.appendLine(resultLine(line, crystalMHz, timerByte, outputKHz))) {
      return false;
    }
    --timerByte;  // 8-bit: 0 becomes 255, which ends the pass
  } while (timerByte != 255);
  return true;
}

// One test of the pass as a threshold on the stored period. The output
// 500 / period never rises as the period grows, and each test holds for all
// outputs below some point (isBelow against the lower limit, isAtMost
// against the upper one; infinities included), so over the positive
// doubles a test is false up to some period and true from there on. `from`
// is the least period (+inf included) for which it holds; `never` when it
// holds for none.
struct PeriodThreshold {
  bool never = true;
  double from = 0;
  double justBelow = 0;  // the double below from
  // from / 12: the cycle is about 12 / crystal, so the threshold lies near
  // d = perClock x crystal.
  double perClock = 0;
};

template <typename Test>
PeriodThreshold thresholdOf(Test holds) {
  // Positive doubles are ordered as their bit patterns; +0 stands below
  // every period and is never tested.
  constexpr std::uint64_t kInfinityBits = 0x7FF0'0000'0000'0000;
  auto period = [](std::uint64_t bits) {
    double p;
    std::memcpy(&p, &bits, sizeof p);
    return p;
  };
  PeriodThreshold t;
  if (!holds(period(kInfinityBits))) return t;
  std::uint64_t notYet = 0, from = kInfinityBits;
  while (from - notYet > 1) {
    const std::uint64_t middle = notYet + (from - notYet) / 2;
    (holds(period(middle)) ? from : notYet) = middle;
  }
  t.never = false;
  t.from = period(from);
  t.justBelow = period(from - 1);
  t.perClock = t.from / kClocksPerCycle;
  return t;
}

// The band of the run as two period thresholds: where the early exit
// falls, and from where on an output is not above the upper limit.
struct BandPeriods {
  PeriodThreshold below;   // isBelow(output, lowerKHz)
  PeriodThreshold atMost;  // isAtMost(output, upperKHz)
};

BandPeriods bandPeriodsOf(double lower, double upper) {
  return {thresholdOf([lower](double p) { return isBelow(outputOf(p), lower); }),
          thresholdOf([upper](double p) { return isAtMost(outputOf(p), upper); })};
}

// Whether the stored period of d cycles reaches the threshold. The stored
// product is the once-rounded one or a neighbour of it, so where the
// once-rounded product lies more than a unit from the threshold it decides;
// only next to the threshold is the stored product formed. (Where doubles
// are evaluated in a wider format, the product below would not be the
// once-rounded one, and the stored product decides every time.)
bool periodReaches(int d, double cycle, const PeriodThreshold& t) {
  if constexpr (extended::kHardwarePath) {
    const double once = static_cast<double>(d) * cycle;
    if (once > t.from) return true;        // stored >= the double below once >= from
    if (once < t.justBelow) return false;  // stored <= the double above once < from
  }
  return periodAt(d, cycle) >= t.from;
}

// The least d from 1 to `last` whose stored period reaches the threshold,
// last + 1 when none does. The period never falls as d grows; an estimate
// from the crystal lands on the answer or next to it, and the periods on
// either side settle it.
int firstDistanceReaching(const PeriodThreshold& t, int last, double crystal, double cycle) {
  if (t.never) return last + 1;
  const double estimate = t.perClock * crystal;
  int d = last + 1;
  if (!(estimate > kFirstDistance)) {
    d = kFirstDistance;
  } else if (estimate < last) {
    const int whole = static_cast<int>(estimate);
    d = whole < estimate ? whole + 1 : whole;  // rounded up
  }
  while (d > kFirstDistance && periodReaches(d - 1, cycle, t)) --d;
  while (d <= last && !periodReaches(d, cycle, t)) ++d;
  return d;
}

// The pass over one positive finite crystal: its hits are the d from the
// first one whose output is not above the band up to the one before the
// early exit. Sets *exitDistance to where the pass ended (kNoDistance when
// it ran through 0), whose working variables are set later. False when a
// line was refused; the working variables then hold that line's value.
bool searchEdges(SearchOutput& output, const BandPeriods& band, LineBuffer& line,
                 int* exitDistance) {
  const double crystal = crystalMHz;
  const double cycle = cycleUs;
  const int exit = firstDistanceReaching(band.below, kLastDistance, crystal, cycle);
  const int firstHit = firstDistanceReaching(band.atMost, exit - 1, crystal, cycle);
  for (int d = firstHit; d < exit; ++d) {
    timerByte = timerValueAt(d);
    periodUs = periodAt(d, cycle);
    outputKHz = outputOf(periodUs);
    if (!output.appendLine(resultLine(line, crystal, timerByte, outputKHz))) return false;
  }
  *exitDistance = exit;
  return true;
}

// What the plain loop leaves after a pass that ended at `exit`: the value
// that left it early, or 255 again after running through 0, with the
// period and output of the last value it computed.
void settlePass(int exit) {
  const int last = exit == kNoDistance ? kLastDistance : exit;
  timerByte = exit == kNoDistance ? 255 : timerValueAt(exit);
  periodUs = periodAt(last, cycleUs);
  outputKHz = outputOf(periodUs);
}

// "正在寻找" crystal "MHz.", the crystal with 4 places.
std::string_view progressTitle(LineBuffer& title, double crystal) {
  char* out = title.bytes;
  std::memcpy(out, kSearchingTitle.data(), kSearchingTitle.size());
  out = writeFixed(out + kSearchingTitle.size(), crystal, 4);
  std::memcpy(out, kSearchingTitleEnd.data(), kSearchingTitleEnd.size());
  return {title.bytes, static_cast<std::size_t>(out + kSearchingTitleEnd.size() - title.bytes)};
}
static_assert(sizeof(LineBuffer) >= kSearchingTitle.size() + fixedTextMaxSize(4) + kSearchingTitleEnd.size());

// The next crystal: the previous stored one plus the step, rounded as every
// stored result, so rounding adds up (23.94 is held as 23.939999999998975);
// the tolerance of isAtMost lets the end crystal be visited when the sum has
// drifted just above it. False when the run must stop here: a step that does
// not move the crystal upward (0, negative, too small to change it, or an
// infinite crystal) and an end that is no finite number would never end it.
bool advanceCrystal() {
  const double current = crystalMHz;
  crystalMHz = extended::sum(crystalMHz, stepMHz);
  return crystalMHz > current && std::isfinite(endCrystalMHz);
}

}  // namespace

// Never inlined into the handler that catches what it throws: in the page's
// build every call inside a catching procedure goes out to the script and
// back, so the loop stays in a procedure of its own.
[[gnu::noinline]] void searchCrystals(SearchOutput& output) {
  // A band whose limits are numbers gives tests monotone in the period; the
  // thresholds are found once for the whole run.
  const bool bandIsOrdered = !std::isnan(lowerKHz) && !std::isnan(upperKHz);
  const BandPeriods band = bandIsOrdered ? bandPeriodsOf(lowerKHz, upperKHz) : BandPeriods{};
  LineBuffer title, line;
  int pendingExit = 0;  // the last edge pass's exit, its variables not yet set
  while (isAtMost(crystalMHz, endCrystalMHz)) {
    output.setTitle(progressTitle(title, crystalMHz));
    computeCycle();
    const bool monotone = bandIsOrdered && crystalMHz > 0 && crystalMHz < HUGE_VAL;
    pendingExit = 0;
    const bool kept = monotone ? searchEdges(output, band, line, &pendingExit)
                               : searchTimerValues(output, line);
    if (!kept) return;
    if (!advanceCrystal()) break;
  }
  if (pendingExit != 0) settlePass(pendingExit);
}

void searchCrystalsPlainly(SearchOutput& output) {
  while (isAtMost(crystalMHz, endCrystalMHz)) {
    output.setTitle(joinText({kSearchingTitle, formatFixed(crystalMHz, 4), kSearchingTitleEnd}));
    computeCycle();
    timerByte = 255;
    do {
      computeOutput(kSearchModulus, timerByte);
      // Leaving early once the output has fallen below the band: it only
      // falls further as the value falls.
      if (isBelow(outputKHz, lowerKHz)) break;
      if (isAtMost(outputKHz, upperKHz) &&
          !output.appendLine(formatResultLine(crystalMHz, timerByte, outputKHz))) {
        return;
      }
      --timerByte;
    } while (timerByte != 255);
    if (!advanceCrystal()) return;
  }
}

}  // namespace quenzar
