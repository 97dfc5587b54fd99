#pragma once
// A crystal typed in MHz as whole hertz: crystals are cut to the hertz, and
// the exact counts of clocks and cycles start from it.

#include <cmath>
#include <cstdint>

namespace quenzar {

inline std::int64_t crystalHertz(double crystalMHz) { return std::llround(crystalMHz * 1e6); }

}  // namespace quenzar
