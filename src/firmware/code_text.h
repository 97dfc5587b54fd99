#pragma once
// The small texts every piece of generated C code is made of, written one
// way everywhere: a byte in C, a byte in each dialect's assembler, and a C
// statement with its comment lined up.

#include <cstdint>
#include <string>
#include <string_view>

#include "firmware/interrupt_routine.h"

namespace quenzar::firmware {

// "0xFD": a byte as C writes it (the low 8 bits of value).
std::string cByte(std::uint32_t value);

// A byte as each assembler writes it: 0FCH for Keil's A51 (a leading digit
// keeps it a number), 0xFC for SDCC's; 256 is loaded as 0.
std::string assemblerByte(std::uint32_t value, CodeDialect dialect);

// "    TH0 = 0xFC;                    /* comment */": indented by four,
// comments lined up at column 35, ending in LF.
std::string codeLine(std::string_view statement, std::string_view comment = {});

}  // namespace quenzar::firmware
