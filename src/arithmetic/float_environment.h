#pragma once
// The floating-point state the program runs in.

namespace quenzar {

// Round to nearest (ties to even) and every exception masked, so that a
// division by zero gives an infinity; where the x87 unit is there, also its
// 64-bit significands. Called once at start-up, before any handler can run.
void setFloatingPointState();

}  // namespace quenzar
