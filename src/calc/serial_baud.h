#pragma once
// Serial baud rates of the UART in mode 1 (8 data bits, 10 bits a byte),
// clocked by timer 1 in its 8-bit auto reload or by the 8052's timer 2 as
// its baud generator. Exact: the crystal in whole hertz, counts as whole
// numbers, the real rate a fraction of them.
//
//   timer 1: rate = crystal x 2^SMOD / (32 x clocks x (256 - TH1))
//   timer 2: rate = crystal / (32 x (65536 - RCAP2)) on the 12-clock core,
//            crystal / (16 x (65536 - RCAP2)) in the 6-clock mode

#include <cstdint>
#include <optional>
#include <vector>

namespace quenzar {

struct BaudSetting {
  int timer = 1;
  int smod = 0;              // PCON's SMOD bit (timer 1 only)
  std::int64_t count = 1;    // timer ticks per overflow: 256 - TH1 or 65536 - RCAP2
  std::uint32_t reload = 0;  // TH1 or RCAP2
  double rate = 0;           // the real rate in hertz, rounded once from its fraction
  double errorPercent = 0;   // (rate - wanted) / wanted x 100, rounded once from its fraction
  bool usable = false;       // within kUsableBaudErrorPercent
};

// The most one end's rate may be off. A UART finds the start edge to 1/16
// of a bit and samples each bit in its middle; the stop bit's sample lies
// 9.5 bits after the edge, so the two ends may drift apart by at most
// (0.5 - 1/16) / 9.5 = 4.6 % together. Each end is allowed half of that.
inline constexpr double kUsableBaudErrorPercent = 2.3;

// The reload whose rate is nearest the wanted one (of two as near, the
// faster); nothing where no count of the timer comes within a factor of two.
std::optional<BaudSetting> timer1Baud(std::int64_t crystalHz, int clocks, std::int64_t baud, int smod);
// clocks 12 or 6; the 1-clock cores' timer 2 differs from maker to maker.
std::optional<BaudSetting> timer2Baud(std::int64_t crystalHz, int clocks, std::int64_t baud);

// The settings to show for one rate: timer 2's one; timer 1's with the
// SMOD asked (0 or 1), or with none asked (-1) the better SMOD, and both
// where both are usable. Empty where the timer cannot reach the rate.
std::vector<BaudSetting> baudSettings(std::int64_t crystalHz, int clocks, std::int64_t baud, int timer, int smod);

// The standard rates asked when none are given.
inline constexpr std::int64_t kStandardBauds[] = {1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200};

}  // namespace quenzar
