/*
 * Finds the timer reload whose UART rate lies nearest a wanted rate, in whole numbers. Both timers
 * reduce to nearestCount with a numerator (the crystal, doubled by SMOD for timer 1) and a divisor
 * per count. Each wrapper turns the count into a reload by subtracting it from the timer's
 * modulus. baudSettings chooses which results to show.
 */
#include "calc/serial_baud.h"

#include <cmath>

namespace quenzar {
namespace {

// rate = numerator / (per x count) for the nearest count in 1..largest; the
// errors of the two candidates compared exactly by cross-multiplying.
std::optional<BaudSetting> nearestCount(std::int64_t numerator, std::int64_t per, std::int64_t largest,
                                        std::int64_t baud) {
  if (numerator <= 0 || baud <= 0) return std::nullopt;
  const auto offBy = [&](std::int64_t count) {  // |rate - baud| x per x count
    const std::int64_t d = numerator - baud * per * count;
    return d < 0 ? -d : d;
  };
  // The largest count whose rate is not below the wanted one, then its
  // neighbour above where that is nearer.
  std::int64_t count = numerator / (per * baud);
  if (count < 1) count = 1;
  if (count > largest) count = largest;
  // Compares offBy(c+1)/(c+1) with offBy(c)/c without dividing; a tie keeps the smaller count, the
  // faster rate.
  if (count + 1 <= largest && offBy(count + 1) * count < offBy(count) * (count + 1)) ++count;
  BaudSetting s;
  s.count = count;
  s.rate = static_cast<double>(numerator) / static_cast<double>(per * count);
  s.errorPercent =
      static_cast<double>((numerator - baud * per * count) * 100) / static_cast<double>(baud * per * count);
  // When even a clamped count misses by more than a factor of two, nothing is returned.
  if (s.rate > 2.0 * static_cast<double>(baud) || 2.0 * s.rate < static_cast<double>(baud)) return std::nullopt;
  s.usable = std::fabs(s.errorPercent) <= kUsableBaudErrorPercent;
  return s;
}

}  // namespace

std::optional<BaudSetting> timer1Baud(std::int64_t crystalHz, int clocks, std::int64_t baud, int smod) {
  auto s = nearestCount(crystalHz << smod, 32 * static_cast<std::int64_t>(clocks), 256, baud);
  if (!s) return std::nullopt;
  s->timer = 1;
  s->smod = smod;
  s->reload = static_cast<std::uint32_t>(256 - s->count);
  return s;
}

std::optional<BaudSetting> timer2Baud(std::int64_t crystalHz, int clocks, std::int64_t baud) {
  if (clocks != 12 && clocks != 6) return std::nullopt;
  auto s = nearestCount(crystalHz, clocks == 12 ? 32 : 16, 65536, baud);
  if (!s) return std::nullopt;
  s->timer = 2;
  s->reload = static_cast<std::uint32_t>(65536 - s->count);
  return s;
}

std::vector<BaudSetting> baudSettings(std::int64_t crystalHz, int clocks, std::int64_t baud, int timer, int smod) {
  std::vector<BaudSetting> shown;
  if (timer == 2) {
    if (auto s = timer2Baud(crystalHz, clocks, baud)) shown.push_back(*s);
    return shown;
  }
  if (smod == 0 || smod == 1) {
    if (auto s = timer1Baud(crystalHz, clocks, baud, smod)) shown.push_back(*s);
    return shown;
  }
  // With no SMOD asked, both are shown when both are usable; otherwise the smaller error wins, and
  // SMOD 0 wins ties.
  const auto off = timer1Baud(crystalHz, clocks, baud, 0), on = timer1Baud(crystalHz, clocks, baud, 1);
  if (off && on && off->usable && on->usable) return {*off, *on};
  if (off && (!on || std::fabs(off->errorPercent) <= std::fabs(on->errorPercent))) return {*off};
  if (on) return {*on};
  return shown;
}

}  // namespace quenzar
