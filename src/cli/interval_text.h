#pragma once
// The interval between overflows as engineers write it: a number and its
// unit, "1ms", "250us", "0.5 s".

#include <optional>
#include <string_view>

namespace quenzar::cli {

// Microseconds, read by the window's number rules and scaled in the
// arithmetic regime; nothing when the text is not a number followed by
// us (or µs), ms or s.
std::optional<double> intervalMicroseconds(std::string_view utf8);

}  // namespace quenzar::cli
