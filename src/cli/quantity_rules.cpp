#include "cli/quantity_rules.h"

#include <cmath>

#include "arithmetic/extended_precision.h"
#include "calc/timer_math.h"
#include "cli/interval_text.h"
#include "cli/number_text.h"
#include "cli/request_checks.h"

namespace quenzar::cli {
namespace {

// The accepted values of a quantity, each end included or not.
struct Range {
  double lowest;
  bool lowestIncluded;
  double highest;
  bool highestIncluded;
  const char* text;  // what a message says the value must be
};

// A line shows a frequency with 4 decimals and at most 13 significant
// digits (formatFixed): from 0.0001 up it is not 0, and below 1e9 its
// decimals are its own. Outside that a result line shows "0.0000MHz" or
// "1e+300.0000MHz", which means nothing. The band's limits are shown with
// 2 decimals, but a centre below 0.01 still gives a band (with a warning
// that the rounding changed it) and one of 1e9 would give an upper limit
// beyond what the window shows. An error beyond 100 % would put the lower
// limit below zero, and a negative one the upper below the lower.
constexpr Range kFrequencyRange = {0.0001, true, 1e9, false, "必须在 0.0001 到 999999999.9999 之间"};
constexpr Range kCentreRange = {0, false, 1e9, false, "必须大于 0 且小于 1000000000"};
constexpr Range kErrorRange = {0, true, 100, true, "必须在 0 到 100 之间"};

const Range* rangeOf(Quantity quantity) {
  switch (quantity) {
    case Quantity::crystal:
    case Quantity::output: return &kFrequencyRange;
    case Quantity::centre: return &kCentreRange;
    case Quantity::error: return &kErrorRange;
    case Quantity::step:
    case Quantity::limit: return nullptr;
  }
  return nullptr;
}

bool isInside(double value, const Range& range) {
  const bool aboveLowest = range.lowestIncluded ? value >= range.lowest : value > range.lowest;
  const bool belowHighest = range.highestIncluded ? value <= range.highest : value < range.highest;
  return aboveLowest && belowHighest;
}

}  // namespace

std::string quantityProblem(const OptionValue& option, Quantity quantity) {
  if (!option.given) return {};
  const std::optional<double> number = optionNumber(option.text);
  if (!number) return valueProblem(option, {}, "不是数");
  const double value = *number;
  if (!std::isfinite(value)) return valueProblem(option, {}, "超出了数的范围");
  // The step's further rule, that it must move the crystal, needs the
  // crystals: the search checks it.
  if (quantity == Quantity::step && !(value > 0)) return valueProblem(option, {}, "必须大于 0");
  const Range* range = rangeOf(quantity);
  if (range != nullptr && !isInside(value, *range)) {
    return valueProblem(option, {}, range->text);
  }
  return {};
}

std::string timeProblem(const OptionValue& option) {
  if (!option.given) return {};
  const std::optional<double> time = intervalMicroseconds(option.text);
  if (!time) return valueProblem(option, {}, "不是带单位 us、ms 或 s 的时间（如 1ms、250us）");
  if (!std::isfinite(*time)) return valueProblem(option, {}, "超出了数的范围");
  if (!(*time > 0)) return valueProblem(option, {}, "必须大于 0");
  return {};
}

std::string intervalProblem(const OptionValue& option) {
  if (auto p = timeProblem(option); !p.empty()) return p;
  if (!option.given) return {};
  const std::optional<double> interval = intervalMicroseconds(option.text);
  // 500 / 0.0005 us is the highest output, 500 / 5 s the lowest.
  if (!isInside(extended::quotient(kOutputFactor, *interval), kFrequencyRange)) {
    return valueProblem(option, {}, "必须在 0.0005us 到 5s 之间");
  }
  return {};
}

}  // namespace quenzar::cli
