// The results limit for machines small and large, computed without
// allocating anything.

#include "results/results_limit.h"

#include <gtest/gtest.h>

namespace quenzar {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

TEST(ResultsTextLimit, ATwentyFourthOfTheMemoryUpToOneGibibyte) {
  const struct {
    std::uint64_t memory, limit;
  } rows[] = {
      {0, 0},
      {23, 0},
      {768 * kMiB, 32 * kMiB},
      {3 * kGiB, 128 * kMiB},        // a small machine, or a process limited to 3 GiB
      {4500 * kMiB, 4500 * kMiB / 24},
      {24 * kGiB, kGiB},             // the development machine
      {64 * kGiB, kGiB},             // the platforms' 32-bit counts cap it
      {UINT64_MAX, kGiB},
  };
  for (const auto& row : rows) EXPECT_EQ(row.limit, resultsTextLimit(row.memory)) << row.memory;
}

}  // namespace
}  // namespace quenzar
