#pragma once
// A decimal value, significand x 10^exponent, as the nearest double, with a
// value exactly halfway between two doubles going to the one nearer zero.
// Decided by exact integer arithmetic, so that no platform's conversion
// routine or long double is involved.

#include <cstdint>
#include <string_view>

namespace quenzar {

// `digits`: 1 to a few dozen decimal digits, the first not zero. Any
// exponent; beyond the double range the result is +inf or +0 (subnormal
// results are kept). Always positive.
double nearestDouble(std::string_view digits, std::int64_t exponent);

}  // namespace quenzar
