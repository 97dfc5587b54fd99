#pragma once
// The timer's three count modes, numbered as the window's radio buttons
// number them (方式0, 方式1, 方式2): what each counts, which values the
// window's table lists, and how the timer runs it. Timer 0's own mode
// numbers (the M1 M0 bits of TMOD) are another order; this table is the
// one place that relates the two.

#include <cstdint>
#include <string_view>

namespace quenzar {

struct CountMode {
  int number;  // the window's 方式N, quenzar-cli's --mode
  double modulus;
  int bits;
  int tableStep;       // the window's table lists every tableStep-th value
  int hardwareMode;    // timer 0's mode, the low bits of TMOD (GATE and C/T clear)
  bool reloadsItself;  // the count reloads from TH0 by itself on each overflow
  std::string_view description;  // UTF-8
};

// In the window's order, which is the order its table tries them. 方式0
// is the 8-bit count, 方式1 the 16-bit count (every fifteenth value;
// 65535 = 15 x 4369, so it ends on 0), 方式2 the 13-bit count.
inline constexpr CountMode kCountModes[] = {
    {0, 256.0, 8, 1, 2, true, "8位自动重装"},
    {1, 65536.0, 16, 15, 1, false, "16位"},
    {2, 8192.0, 13, 1, 0, false, "13位"},
};

// The highest timer value of a mode, where its table begins.
constexpr std::int32_t highestValue(const CountMode& mode) { return static_cast<std::int32_t>(mode.modulus) - 1; }

}  // namespace quenzar
