// Throughput of the conversions, the arithmetic and the crystal search, each
// side by side in one run:
// - each stored operation and comparison on the integer path, on the
//   hardware path the program takes, and on the x87 unit where it is there;
// - formatFixed and the result line by the program's route and the general
//   one;
// - the default and the 1 to 40 MHz searches, pure computation (titles and
//   lines made, only counted): the program's edge-finding search, the plain
//   loop on the program's arithmetic, the plain loop on the integer path
//   with the general texts (what the program did before it had the hardware
//   path), and the plain loop on the x87 unit written straight from the
//   rules.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/extended_precision.h"
#include "arithmetic/float_environment.h"
#include "arithmetic/x87_extended.h"
#include "calc/band_search.h"
#include "calc/result_line.h"
#include "calc/timer_math.h"
#include "calc/working_variables.h"
#include "text/format_integer.h"
#include "text/format_number.h"
#include "text/join_text.h"
#include "text/parse_number.h"

namespace {

using namespace quenzar;

// ---- The arithmetic, one operation at a time ----

// Each with the operands a search gives it: 256 periods of one crystal,
// and the crystals of a default search.
struct Operands {
  std::vector<double> cycles, distances, periods, outputs, crystals;
  Operands() {
    setFloatingPointState();
    for (int i = 0; i < 256; ++i) {
      const double crystal = 23.5 + 0.0001 * 37 * i;
      crystals.push_back(crystal);
      cycles.push_back(extended::integer::quotient(12.0, crystal));
      distances.push_back(1.0 + i);
      periods.push_back(extended::integer::product(distances.back(), cycles.back()));
      outputs.push_back(extended::integer::quotient(500.0, periods.back()));
    }
  }
};
const Operands& operands() {
  static const Operands o;
  return o;
}

struct IntegerPath {
  static double sum(double a, double b) { return extended::integer::sum(a, b); }
  static double difference(double a, double b) { return extended::integer::difference(a, b); }
  static double product(double a, double b) { return extended::integer::product(a, b); }
  static double quotient(double a, double b) { return extended::integer::quotient(a, b); }
  static bool atMost(double a, double b) { return !extended::integer::isDifferenceAbove(a, b, compareTolerance); }
  static bool below(double a, double b) { return !extended::integer::isDifferenceAtLeast(a, b, -compareTolerance); }
};

struct HardwarePath {
  static double sum(double a, double b) { return extended::sum(a, b); }
  static double difference(double a, double b) { return extended::difference(a, b); }
  static double product(double a, double b) { return extended::product(a, b); }
  static double quotient(double a, double b) { return extended::quotient(a, b); }
  static bool atMost(double a, double b) { return isAtMost(a, b); }
  static bool below(double a, double b) { return isBelow(a, b); }
};

#if QUENZAR_HAS_X87
// The same regime on the x87 unit, written straight from the rules.
struct X87Unit {
  static double sum(double a, double b) { return x87::sum(a, b); }
  static double difference(double a, double b) { return x87::difference(a, b); }
  static double product(double a, double b) { return x87::product(a, b); }
  static double quotient(double a, double b) { return x87::quotient(a, b); }
  static bool atMost(double a, double b) { return !(x87::unstoredDifference(a, b) > compareTolerance); }
  static bool below(double a, double b) {
    const long double d = x87::unstoredDifference(a, b);
    return d != d || d < -compareTolerance;
  }
};
#define QUENZAR_EACH_PATH(bench)                                  \
  BENCHMARK(bench<IntegerPath>)->Name(#bench "/integer");        \
  BENCHMARK(bench<HardwarePath>)->Name(#bench "/hardware");      \
  BENCHMARK(bench<X87Unit>)->Name(#bench "/x87")
#else
#define QUENZAR_EACH_PATH(bench)                                  \
  BENCHMARK(bench<IntegerPath>)->Name(#bench "/integer");        \
  BENCHMARK(bench<HardwarePath>)->Name(#bench "/hardware")
#endif

// Per operation: 256 of them per iteration, the time shown is for one.
template <typename Path>
void BM_StoredQuotient(benchmark::State& state) {
  const auto& o = operands();
  for (auto _ : state) {
    for (double p : o.periods) benchmark::DoNotOptimize(Path::quotient(500.0, p));
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
QUENZAR_EACH_PATH(BM_StoredQuotient);

template <typename Path>
void BM_StoredProduct(benchmark::State& state) {
  const auto& o = operands();
  for (auto _ : state) {
    for (int i = 0; i < 256; ++i) benchmark::DoNotOptimize(Path::product(o.distances[i], o.cycles[i]));
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
QUENZAR_EACH_PATH(BM_StoredProduct);

template <typename Path>
void BM_StoredSum(benchmark::State& state) {
  const auto& o = operands();
  for (auto _ : state) {
    for (double c : o.crystals) benchmark::DoNotOptimize(Path::sum(c, 0.0001));
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
QUENZAR_EACH_PATH(BM_StoredSum);

template <typename Path>
void BM_Comparison(benchmark::State& state) {
  const auto& o = operands();
  for (auto _ : state) {
    for (double out : o.outputs) benchmark::DoNotOptimize(Path::atMost(out, 40.1));
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
QUENZAR_EACH_PATH(BM_Comparison);

// computeOutput's chain for all 256 timer values of one crystal.
template <typename Path>
void BM_ComputeOutput256(benchmark::State& state) {
  const double cycle = Path::quotient(12.0, 23.939999999998975);
  for (auto _ : state) {
    for (std::int32_t value = 255; value >= 0; --value) {
      const double d = Path::difference(256.0, static_cast<double>(value));
      benchmark::DoNotOptimize(Path::quotient(500.0, Path::product(d, cycle)));
    }
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
QUENZAR_EACH_PATH(BM_ComputeOutput256);

// ---- Texts ----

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

// Crystals and outputs as the search produces them.
const std::vector<double> kShownValues = {23.939999999998975, 39.89999999999829, 24.0, 1000.0,
                                          3.90625, 0.062185187488340274, 153.60000000000002};

void BM_FormatFixed(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(formatFixed(kShownValues[i++ % kShownValues.size()], 4));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatFixed)->Name("BM_FormatFixed/program");

void BM_FormatFixedGeneral(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatFixedGeneral(kShownValues[i++ % kShownValues.size()], 4));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatFixedGeneral)->Name("BM_FormatFixed/general");

void BM_ResultLine(benchmark::State& state) {
  char line[kResultLineMaxSize];
  std::int32_t value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(writeResultLine(line, 23.939999999998975, value, 39.89999999999829));
    value = (value + 1) & 0xFF;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResultLine)->Name("BM_ResultLine/reused buffer");

void BM_FormatResultLine(benchmark::State& state) {
  std::int32_t value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatResultLine(23.939999999998975, value, 39.89999999999829));
    value = (value + 1) & 0xFF;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatResultLine)->Name("BM_ResultLine/seven texts");

// ---- The searches, pure computation ----

// Counts what a window would be given.
class CountingOutput : public SearchOutput {
 public:
  void setTitle(std::string_view text) override { bytes += text.size(); }
  bool appendLine(std::string_view text) override {
    bytes += text.size();
    ++lines;
    return true;
  }
  std::size_t lines = 0, bytes = 0;
};

struct SearchInputs {
  double start, end, step, lower, upper;
};
constexpr SearchInputs kDefaultSearch{23.5, 24.5, 0.0001, 39.9, 40.1};
constexpr SearchInputs kWideSearch{1, 40, 0.0001, 39.9, 40.1};

void setInputs(const SearchInputs& in) {
  crystalMHz = in.start;
  endCrystalMHz = in.end;
  stepMHz = in.step;
  lowerKHz = in.lower;
  upperKHz = in.upper;
}

// The program's search, or its plain loop.
void runProgramSearch(benchmark::State& state, const SearchInputs& in, void (*search)(SearchOutput&)) {
  setFloatingPointState();
  CountingOutput out;
  for (auto _ : state) {
    out = CountingOutput();
    setInputs(in);
    search(out);
    benchmark::DoNotOptimize(out.bytes);
  }
  state.counters["lines"] = static_cast<double>(out.lines);
}

// The plain loop written straight from the rules on one arithmetic; the
// texts by the program's functions, or by the general route and seven
// joined texts as the program made them before.
constexpr std::string_view kTitle = "\xd5\xfd\xd4\xda\xd1\xb0\xd5\xd2";  // "正在寻找"
constexpr std::string_view kCrystalLabel = "\xbe\xa7\xd5\xf1\xc6\xb5\xc2\xca\x3a";  // "晶振频率:"
constexpr std::string_view kTimerLabel =
    "\x4d\x48\x7a\x20\x20\xb6\xa8\xca\xb1\xc6\xf7\xd6\xb5\x3a";  // "MHz  定时器值:"
constexpr std::string_view kOutputLabel = "\x20\x20\xca\xe4\xb3\xf6\xc6\xb5\xc2\xca\x3a";  // "  输出频率:"

template <typename Path, bool kGeneralTexts>
void plainSearch(const SearchInputs& in, CountingOutput& out) {
  auto fixed = [](double v) { return kGeneralTexts ? formatFixedGeneral(v, 4) : formatFixed(v, 4); };
  double crystal = in.start;
  while (Path::atMost(crystal, in.end)) {
    out.setTitle(joinText({kTitle, fixed(crystal), "MHz."}));
    const double cycle = Path::quotient(12.0, crystal);
    std::uint8_t value = 255;
    do {
      const double d = Path::difference(256.0, static_cast<double>(value));
      const double output = Path::quotient(500.0, Path::product(d, cycle));
      if (Path::below(output, in.lower)) break;
      if (Path::atMost(output, in.upper)) {
        if (kGeneralTexts) {
          out.appendLine(joinText({kCrystalLabel, fixed(crystal), kTimerLabel, formatInteger(value),
                                   kOutputLabel, fixed(output), "KHz\r\n"}));
        } else {
          out.appendLine(formatResultLine(crystal, value, output));
        }
      }
      --value;
    } while (value != 255);
    crystal = Path::sum(crystal, in.step);
  }
}

template <typename Path, bool kGeneralTexts>
void runPlainSearch(benchmark::State& state, const SearchInputs& in) {
  setFloatingPointState();
  CountingOutput out;
  for (auto _ : state) {
    out = CountingOutput();
    plainSearch<Path, kGeneralTexts>(in, out);
    benchmark::DoNotOptimize(out.bytes);
  }
  state.counters["lines"] = static_cast<double>(out.lines);
}

void registerSearches(const char* name, const SearchInputs& in, int slowIterations) {
  const std::string prefix = std::string("BM_") + name;
  benchmark::RegisterBenchmark((prefix + "/edges (the program)").c_str(),
                               [in](benchmark::State& s) { runProgramSearch(s, in, searchCrystals); })
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((prefix + "/plain loop, hardware path").c_str(),
                               [in](benchmark::State& s) { runProgramSearch(s, in, searchCrystalsPlainly); })
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((prefix + "/plain loop, integer path, general texts").c_str(),
                               [in](benchmark::State& s) { runPlainSearch<IntegerPath, true>(s, in); })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(slowIterations);
#if QUENZAR_HAS_X87
  benchmark::RegisterBenchmark((prefix + "/plain loop, x87").c_str(),
                               [in](benchmark::State& s) { runPlainSearch<X87Unit, false>(s, in); })
      ->Unit(benchmark::kMillisecond);
#endif
}

const bool kSearchesRegistered = [] {
  registerSearches("DefaultSearch", kDefaultSearch, 20);
  registerSearches("WideSearch", kWideSearch, 2);
  return true;
}();

}  // namespace
