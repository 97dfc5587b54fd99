#pragma once
// Timer 0's count registers for a timer value of a count mode
// (calc/count_modes.h).

#include <cstdint>

#include "calc/count_modes.h"

namespace quenzar::firmware {

// TH0 and TL0 for a timer value: the 8-bit count runs in TL0 and reloads
// from TH0, so both hold the value; the 16-bit count is TH0:TL0; the 13-bit
// count is TH0 (high 8 bits) and the low 5 bits of TL0.
struct TimerRegisters {
  std::uint8_t th0, tl0;
};

inline TimerRegisters registersFor(const CountMode& mode, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  switch (mode.bits) {
    case 8: return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)};
    case 13: return {static_cast<std::uint8_t>(v >> 5), static_cast<std::uint8_t>(v & 0x1F)};
    default: return {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v & 0xFF)};
  }
}

}  // namespace quenzar::firmware
