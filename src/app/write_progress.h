#pragma once
// How far a long write to disk has come, for a save that shows it: called
// after each piece with the bytes on their way to the disk so far and the
// whole count.

#include <cstdint>
#include <functional>

namespace quenzar {

using WriteProgress = std::function<void(std::uint64_t written, std::uint64_t total)>;

// Bytes written between two calls: a few hundredths of a second of disk.
inline constexpr std::uint64_t kWritePiece = std::uint64_t{8} << 20;

}  // namespace quenzar
