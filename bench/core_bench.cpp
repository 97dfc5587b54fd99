// Throughput of the conversions and of the timer arithmetic. The arithmetic
// is measured with each implementation the platform has: the integer one
// that the program uses, and the x87 unit where it is there, side by side.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calc/float_environment.h"
#include "calc/result_line.h"
#include "calc/timer_math.h"
#include "calc/window_created.h"
#include "calc/working_variables.h"
#include "text/extended_precision.h"
#include "text/format_number.h"
#include "text/join_text.h"
#include "text/parse_number.h"
#include "text/x87_extended.h"

namespace {

using namespace quenzar;

void BM_ParseNumber(benchmark::State& state) {
  const std::vector<std::string> texts = {"23.5", "24.5", "0.0001", "39.9", "40.1",
                                          "11.0592", "0.025", "1.5E+3"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(parseNumber(texts[i++ % texts.size()]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseNumber);

void BM_FormatFixed(benchmark::State& state) {
  // Crystals and outputs as the search produces them.
  const std::vector<double> values = {23.939999999998975, 39.89999999999829, 24.0, 1000.0,
                                      3.90625, 0.062185187488340274, 153.60000000000002};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatFixed(values[i++ % values.size()], 4));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatFixed);

void BM_FormatResultLine(benchmark::State& state) {
  std::int32_t value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatResultLine(23.939999999998975, value, 39.89999999999829));
    value = (value + 1) & 0xFF;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatResultLine);

// The chain of computeCycle, computeOutput and the tolerant comparisons,
// once per implementation. The integer one calls the program's own code.
struct IntegerArithmetic {
  static constexpr const char* kName = "integer";
  static double cycle(double crystal) {
    crystalMHz = crystal;
    computeCycle();
    return cycleUs;
  }
  static double output(double, double modulus, std::int32_t value) {
    computeOutput(modulus, value);
    return outputKHz;
  }
  static bool below(double a, double b) { return isBelow(a, b); }
  static bool atMost(double a, double b) { return isAtMost(a, b); }
  static double next(double crystal, double step) { return extended::sum(crystal, step); }
};

#if QUENZAR_HAS_X87
// The same order of operations on the x87 unit.
struct X87Arithmetic {
  static constexpr const char* kName = "x87";
  static double cycle(double crystal) { return x87::quotient(12.0, crystal); }
  static double output(double cycle, double modulus, std::int32_t value) {
    const double d = x87::difference(modulus, static_cast<double>(value));
    return x87::quotient(500.0, x87::product(d, cycle));
  }
  static bool below(double a, double b) {
    const long double difference = x87::unstoredDifference(a, b);
    return difference != difference || difference < -compareTolerance;
  }
  static bool atMost(double a, double b) { return !(x87::unstoredDifference(a, b) > compareTolerance); }
  static double next(double crystal, double step) { return x87::sum(crystal, step); }
};
#endif

// All 256 timer values of one crystal, as one search pass without the early exit.
template <typename Arithmetic>
void BM_ComputeOutputCrystal(benchmark::State& state) {
  setFloatingPointState();
  const double cycle = Arithmetic::cycle(23.939999999998975);
  for (auto _ : state) {
    for (std::int32_t value = 255; value >= 0; --value) {
      benchmark::DoNotOptimize(Arithmetic::output(cycle, 256.0, value));
    }
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_ComputeOutputCrystal<IntegerArithmetic>)->Name("BM_ComputeOutputCrystal/integer");
#if QUENZAR_HAS_X87
BENCHMARK(BM_ComputeOutputCrystal<X87Arithmetic>)->Name("BM_ComputeOutputCrystal/x87");
#endif

// The default search (23.5 to 24.5 MHz in steps of 0.0001, 39.9 to 40.1 KHz)
// without a window: the progress titles and result lines are made but only
// counted. 10001 crystals, 1201 lines.
template <typename Arithmetic>
void BM_DefaultSearch(benchmark::State& state) {
  setFloatingPointState();
  std::size_t lines = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    lines = 0;
    double crystal = 23.5;
    while (Arithmetic::atMost(crystal, 24.5)) {
      bytes += joinText({"title", formatFixed(crystal, 4), "MHz."}).size();
      const double cycle = Arithmetic::cycle(crystal);
      std::uint8_t value = 255;
      do {
        const double output = Arithmetic::output(cycle, 256.0, value);
        if (Arithmetic::below(output, 39.9)) break;
        if (Arithmetic::atMost(output, 40.1)) {
          bytes += formatResultLine(crystal, value, output).size();
          ++lines;
        }
        --value;
      } while (value != 255);
      crystal = Arithmetic::next(crystal, 0.0001);
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_DefaultSearch<IntegerArithmetic>)->Name("BM_DefaultSearch/integer")->Unit(benchmark::kMillisecond);
#if QUENZAR_HAS_X87
BENCHMARK(BM_DefaultSearch<X87Arithmetic>)->Name("BM_DefaultSearch/x87")->Unit(benchmark::kMillisecond);
#endif

// The arithmetic alone: the same search without any text.
template <typename Arithmetic>
void BM_DefaultSearchArithmetic(benchmark::State& state) {
  setFloatingPointState();
  for (auto _ : state) {
    std::size_t hits = 0;
    double crystal = 23.5;
    while (Arithmetic::atMost(crystal, 24.5)) {
      const double cycle = Arithmetic::cycle(crystal);
      std::uint8_t value = 255;
      do {
        const double output = Arithmetic::output(cycle, 256.0, value);
        if (Arithmetic::below(output, 39.9)) break;
        if (Arithmetic::atMost(output, 40.1)) ++hits;
        --value;
      } while (value != 255);
      crystal = Arithmetic::next(crystal, 0.0001);
    }
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_DefaultSearchArithmetic<IntegerArithmetic>)
    ->Name("BM_DefaultSearchArithmetic/integer")
    ->Unit(benchmark::kMillisecond);
#if QUENZAR_HAS_X87
BENCHMARK(BM_DefaultSearchArithmetic<X87Arithmetic>)
    ->Name("BM_DefaultSearchArithmetic/x87")
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
