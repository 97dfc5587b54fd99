#pragma once
// The window's three count modes and the timer hardware behind them. The
// window numbers them by its radio buttons (方式0, 方式1, 方式2); the timer's
// own mode numbers (the M1 M0 bits of TMOD) are another order, and this
// table is the one place that relates the two.

#include <cstdint>
#include <string_view>

namespace quenzar::firmware {

struct TimerMode {
  int number;  // the window's 方式N, --mode
  double modulus;
  int bits;
  int hardwareMode;    // timer 0's mode, the low bits of TMOD (GATE and C/T clear)
  bool reloadsItself;  // the count reloads from TH0 by itself on each overflow
  int tableStep;       // the window's table lists every tableStep-th value
  std::string_view description;  // UTF-8
};

inline constexpr TimerMode kTimerModes[] = {
    {0, 256.0, 8, 2, true, 1, "8位自动重装"},
    {1, 65536.0, 16, 1, false, 15, "16位"},
    {2, 8192.0, 13, 0, false, 1, "13位"},
};

// TH0 and TL0 for a timer value: the 8-bit count runs in TL0 and reloads
// from TH0, so both hold the value; the 16-bit count is TH0:TL0; the 13-bit
// count is TH0 (high 8 bits) and the low 5 bits of TL0.
struct TimerRegisters {
  std::uint8_t th0, tl0;
};

inline TimerRegisters registersFor(const TimerMode& mode, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  switch (mode.bits) {
    case 8: return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)};
    case 13: return {static_cast<std::uint8_t>(v >> 5), static_cast<std::uint8_t>(v & 0x1F)};
    default: return {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v & 0xFF)};
  }
}

}  // namespace quenzar::firmware
