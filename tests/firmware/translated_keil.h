#pragma once
// Test helper: the program's Keil C51 code translated token by token into
// SDCC's dialect, so that the simulator can run the very instructions Keil
// would be given. The translation only renames: a Keil function whose body
// is assembler ends in the RET or RETI its compiler adds, written out for
// SDCC's naked function; SFRs, bits, variables and numbers take SDCC's
// assembler spelling; the ';' comments go, since SDCC's assembler cannot
// read Chinese in them.

#include <string>

namespace quenzar::testing {

std::string sdccFromKeil(const std::string& keil);

}  // namespace quenzar::testing
