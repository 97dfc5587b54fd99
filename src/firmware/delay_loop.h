#pragma once
// Software delays that take an exact number of machine cycles: nested DJNZ
// loops in a routine of their own, counted from the LCALL that enters it to
// the end of the RET that leaves it.
//
//       LCALL delay          2
//       MOV  R7,#A           1          (the outer loops only where used)
//   L1: MOV  R6,#B           1   x A
//   L2: MOV  R5,#C           1   x A x B
//   L3: DJNZ R5,L3           2   x A x B x C
//       DJNZ R6,L2           2   x A x B
//       DJNZ R7,L1           2   x A
//       MOV  R4,#T           1          (a tail loop where NOPs would not do)
//   L4: DJNZ R4,L4           2   x T
//       NOP                  1   x pad
//       RET                  2
//
// A count of 256 is loaded as 0: DJNZ takes it down through 255 to 0.

#include <cstdint>
#include <optional>
#include <string>

namespace quenzar::firmware {

struct DelayLoop {
  int levels = 0;                                  // 0 (NOPs only) to 3
  std::uint32_t outer = 1, middle = 1, inner = 1;  // the counts of the levels used, 1..256
  std::uint32_t tail = 0;                          // the tail loop's count, 0 for none
  std::uint32_t pad = 0;                           // NOPs at the end
};

inline constexpr std::int64_t kDelayCallAndReturn = 4;  // LCALL 2, RET 2
// The longest delay one routine gives: every count up to it has its loops.
std::int64_t longestDelayCycles();

// Cycles of the loop, call and return included.
std::int64_t delayCycles(const DelayLoop& loop);
// The same sum as a text of its terms: "2 + 1 + 4 x (1 + 248 x (1 + 2 x 1 + 2) + 2) + 1 + 2".
std::string delayCycleSum(const DelayLoop& loop);

// The loops of exactly `cycles`: the main loops with the least left over,
// the rest in a tail loop and at most a few NOPs; nothing below a call and a
// return or beyond the longest delay.
std::optional<DelayLoop> delayLoopFor(std::int64_t cycles);

}  // namespace quenzar::firmware
