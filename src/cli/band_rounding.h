#pragma once
// The window writes the band's limits from 中心 and 误差 with 2 decimals and
// the search reads them back, so a narrow band or a small centre can end up
// far from what centre and error say: 38 KHz ± 0.01 % becomes 38.00 to
// 38.00. The lines stay the window's; the user is told.

#include <string>

namespace quenzar::cli {

class CliControls;

// After 中心 or 误差 was typed: a notice (UTF-8, one line) with the limits in
// the boxes and the ones centre and error make, when the rounding moved a
// limit by more than a tenth of the band's half width (or, for a band of
// no width, by more than the band test's tolerance); empty otherwise.
std::string bandRoundingNotice(CliControls& controls);

}  // namespace quenzar::cli
