#pragma once
// How far a long write to disk has come, for a save that shows it: called
// after each piece with the bytes on their way to the disk so far and the
// whole count.

#include <algorithm>
#include <cstdint>
#include <functional>

namespace quenzar {

using WriteProgress = std::function<void(std::uint64_t written, std::uint64_t total)>;

// Bytes written between two calls: a few hundredths of a second of disk.
inline constexpr std::uint64_t kWritePiece = std::uint64_t{8} << 20;

// When a save shows its progress, for every front end. Until kFirstLookMs
// it goes on unseen: most saves are over by then. After that it shows
// once, at the pace so far, it looks like lasting kShownFromMs or more.
inline constexpr std::uint64_t kFirstLookMs = 250;
inline constexpr std::uint64_t kShownFromMs = 1000;

inline bool looksLikeALongWrite(std::uint64_t elapsedMs, std::uint64_t written, std::uint64_t total) {
  const double expectedMs = static_cast<double>(elapsedMs) * static_cast<double>(total) /
                            static_cast<double>(std::max<std::uint64_t>(written, 1));
  return expectedMs >= static_cast<double>(kShownFromMs);
}

// How far it has come, in steps of a progress bar.
inline constexpr int kProgressSteps = 1000;

inline int progressStep(std::uint64_t written, std::uint64_t total) {
  return total == 0 ? 0 : static_cast<int>(std::min(written, total) * kProgressSteps / total);
}

}  // namespace quenzar
