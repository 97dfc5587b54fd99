// The search as the program runs it, finding each crystal's hits from their
// edges, against the plain loop that visits every timer value: the same
// titles, lines and order, the same crystal count, and the working
// variables left the same, over inputs where the output is monotone and
// where it is not.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>

#include "arithmetic/float_environment.h"
#include "calc/band_search.h"
#include "calc/working_variables.h"

namespace quenzar {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::uint64_t bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// Keeps every line and a fingerprint of the titles; refuses lines past a
// capacity, as a full results box does.
class Recorder : public SearchOutput {
 public:
  explicit Recorder(std::size_t lineCapacity) : capacity_(lineCapacity) {}
  void setTitle(std::string_view text) override {
    ++titles;
    for (unsigned char c : text) titleHash = (titleHash ^ c) * 1099511628211ull;
    titleHash = (titleHash ^ 0xFF) * 1099511628211ull;
    lastTitle = text;
  }
  bool appendLine(std::string_view text) override {
    if (lineCount == capacity_) return false;
    ++lineCount;
    lines += text;
    return true;
  }

  std::size_t titles = 0, lineCount = 0;
  std::uint64_t titleHash = 14695981039346656037ull;
  std::string lastTitle, lines;

 private:
  std::size_t capacity_;
};

struct SearchInputs {
  const char* name;
  double start, end, step, lower, upper;
};

struct Outcome {
  Recorder output;
  double crystal, cycle, period, output_;
  std::uint8_t timerByte;
};

Outcome run(void (*search)(SearchOutput&), const SearchInputs& in, std::size_t capacity) {
  crystalMHz = in.start;
  endCrystalMHz = in.end;
  stepMHz = in.step;
  lowerKHz = in.lower;
  upperKHz = in.upper;
  // Whatever an earlier run left: a run sets what it reads.
  cycleUs = periodUs = outputKHz = 12345.0;
  timerByte = 77;
  Outcome o{Recorder(capacity), 0, 0, 0, 0, 0};
  search(o.output);
  o.crystal = crystalMHz;
  o.cycle = cycleUs;
  o.period = periodUs;
  o.output_ = outputKHz;
  o.timerByte = timerByte;
  return o;
}

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Both searches on the same inputs; the number of lines of the plain one.
// With `timed`, how long each took is printed (never asserted).
std::size_t expectSameRun(const SearchInputs& in, std::size_t capacity = SIZE_MAX, bool timed = false) {
  SCOPED_TRACE(in.name);
  const auto plainStart = Clock::now();
  const Outcome plain = run(searchCrystalsPlainly, in, capacity);
  const double plainMs = msSince(plainStart);
  const auto edgesStart = Clock::now();
  const Outcome edges = run(searchCrystals, in, capacity);
  if (timed) {
    std::printf("%s: %.1f ms searching the edges, %.1f ms value by value\n", in.name,
                msSince(edgesStart), plainMs);
  }
  EXPECT_EQ(plain.output.lineCount, edges.output.lineCount);
  EXPECT_TRUE(plain.output.lines == edges.output.lines) << "the lines differ";
  EXPECT_EQ(plain.output.titles, edges.output.titles);
  EXPECT_EQ(plain.output.titleHash, edges.output.titleHash);
  EXPECT_EQ(plain.output.lastTitle, edges.output.lastTitle);
  EXPECT_EQ(bits(plain.crystal), bits(edges.crystal));
  EXPECT_EQ(bits(plain.cycle), bits(edges.cycle));
  EXPECT_EQ(bits(plain.period), bits(edges.period));
  EXPECT_EQ(bits(plain.output_), bits(edges.output_));
  EXPECT_EQ(plain.timerByte, edges.timerByte);
  return plain.output.lineCount;
}

class BandSearch : public ::testing::Test {
 protected:
  void SetUp() override { setFloatingPointState(); }
};

TEST_F(BandSearch, SameRunAsThePlainLoop) {
  const SearchInputs sets[] = {
      {"default", 23.5, 24.5, 0.0001, 39.9, 40.1},
      {"narrow band", 23.5, 24.5, 0.0001, 39.99, 40.01},
      {"wide band", 1, 40, 0.1, 2, 900},
      {"1 to 40 MHz", 1, 40, 0.0001, 39.9, 40.1},
      {"every timer value", 24, 24, 0.0001, 0, 1e9},
      {"lower limit below zero", 11, 12, 0.01, -5, 100},
      {"point limits", 23.5, 24.5, 0.0001, 40, 40},
      {"reversed limits", 23.5, 24.5, 0.0001, 40.1, 39.9},
      {"one crystal", 24, 24, 0.0001, 39.9, 40.1},
      {"end below start", 24.5, 23.5, 0.0001, 39.9, 40.1},
      {"band ends at timer value 0", 24, 24, 1, 3.90625, 4},
      {"band just above timer value 0", 24, 24, 1, 3.9063, 4},
      {"band ends at timer value 255", 24, 24, 1, 999.9999999, 1000},
      {"zero crystal", 0, 0.01, 0.001, 39.9, 40.1},
      {"zero crystal, band from zero", 0, 0.001, 0.0005, 0, 1},
      {"negative crystals", -2, 2, 0.25, -100, 100},
      {"huge crystals", 1e300, 1.5e300, 1e299, 0, 1e308},
      {"near the top of the range", 1.7e308, 1.7e308, 1, 1e300, kInf},
      // The crystal loop's tolerance is 1e-7 MHz: a smaller step would
      // never pass the end.
      {"tiny crystals", 1e-300, 2e-7, 1e-7, 0, 1},
      {"subnormal crystal", 5e-324, 1e-7, 1e-7, 0, 1},
      {"limits at infinity", 23.9, 24.1, 0.01, -kInf, kInf},
      {"lower limit infinite", 23.9, 24.1, 0.01, kInf, kInf},
      {"upper limit minus infinity", 23.9, 24.1, 0.01, -kInf, -kInf},
      {"lower limit not a number", 23.9, 24.1, 0.01, kNaN, 40.1},
      {"upper limit not a number", 23.9, 24.1, 0.01, 39.9, kNaN},
      {"crystal not a number", kNaN, 24, 0.01, 39.9, 40.1},
      // The sums drift above the end and the tolerance still takes it.
      {"drift across the end", 23.5, 24.49999999999767 - 5e-8, 0.0001, 39.9, 40.1},
      {"drift in tenths", 0.1, 1.0, 0.1, 0, 1e9},
      // Inputs that could never reach the end stop after one crystal.
      {"step zero", 24, 25, 0, 39.9, 40.1},
      {"negative step", 24, 25, -0.1, 39.9, 40.1},
      {"step too small to move", 24, 25, 1e-20, 39.9, 40.1},
      {"end infinite", 24, kInf, 0.1, 39.9, 40.1},
      {"start and end infinite", kInf, kInf, 1, 0, kInf},
  };
  std::size_t lines[std::size(sets)];
  for (std::size_t i = 0; i < std::size(sets); ++i) lines[i] = expectSameRun(sets[i], SIZE_MAX, i == 0 || i == 3);
  // Not an empty agreement: the line counts the rules give for the
  // default, the narrow band, the 1 to 40 MHz search and one crystal with
  // every timer value.
  EXPECT_EQ(1201u, lines[0]);
  EXPECT_EQ(121u, lines[1]);
  EXPECT_EQ(41320u, lines[3]);
  EXPECT_EQ(256u, lines[4]);
}

TEST_F(BandSearch, BandEdgesOnAndNextToAStoredPeriod) {
  // At 24 MHz the periods are exact halves (timer value 231: 12.5 us, 40
  // KHz; 230: 13 us, 38.46... KHz). Limits moved a unit of their last place
  // at a time across the tolerance put the least period that passes a test
  // on, just above and just below a stored period, where one comparison
  // more or less in the edge search would show.
  const double exitOutput = 500.0 / 13.0, firstOutput = 40.0;
  for (int k = -6; k <= 6; ++k) {
    for (int j = -6; j <= 6; ++j) {
      const double lower = exitOutput + 1e-7 + k * 0x1p-47;  // a unit at 38 to 64
      const double upper = firstOutput - 1e-7 + j * 0x1p-47;
      expectSameRun({"edges on a period", 24, 24, 1, lower, upper});
    }
  }
}

TEST_F(BandSearch, StopsAtTheSameLineWhenTheBoxIsFull) {
  const SearchInputs defaults{"default, box full", 23.5, 24.5, 0.0001, 39.9, 40.1};
  for (std::size_t capacity : {0, 1, 600, 1200}) expectSameRun(defaults, capacity);
  const SearchInputs everyValue{"every timer value, box full", 24, 25, 0.5, 0, 1e9};
  for (std::size_t capacity : {0, 100, 256, 257}) expectSameRun(everyValue, capacity);
}

TEST_F(BandSearch, RandomInputs) {
  std::mt19937_64 rng(31);
  auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(rng);
  };
  const double steps[] = {0.0001, 0.001, 0.01, 0.0037, 0.5};
  for (int i = 0; i < 150; ++i) {
    const double start = (rng() % 10 == 0) ? uniform(-1, 1) : uniform(0.5, 50);
    const double step = steps[rng() % 5];
    const double end = start + step * static_cast<double>(rng() % 300);
    // A band around an output the crystals reach, some of them reversed or
    // reaching below zero.
    const double centre = uniform(0.01, 3000);
    const double error = uniform(0, 5) / 100;
    double lower = centre * (1 - error), upper = centre * (1 + error);
    if (rng() % 8 == 0) std::swap(lower, upper);
    if (rng() % 16 == 0) lower = -lower;
    ASSERT_NO_FATAL_FAILURE(expectSameRun({"random", start, end, step, lower, upper}));
    if (::testing::Test::HasFailure()) {
      FAIL() << std::hexfloat << start << " " << end << " " << step << " " << lower << " " << upper;
    }
  }
}

}  // namespace
}  // namespace quenzar
