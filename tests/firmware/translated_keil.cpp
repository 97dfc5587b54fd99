/*
 * Translates Keil C51 source into SDCC's dialect one line at a time, keeping three pieces of
 * state: whether the lines are inside an assembler block, whether the last function head was an
 * interrupt, and a function head held back until the next line. A head of the form "void
 * name(void)", optionally with "interrupt N", is held; the "{" after it is swallowed. The first
 * later line is checked to decide whether the head gets "__naked", and then the head and "{" are
 * written. Assembler lines lose their ';' comments and get renamed; every other line gets its
 * header, sbit, sfr and data spellings rewritten.
 */
#include "translated_keil.h"

#include <regex>
#include <sstream>

namespace quenzar::testing {

std::string sdccFromKeil(const std::string& keil) {
  const auto replace = [](const std::string& text, const char* pattern, const char* with) {
    return std::regex_replace(text, std::regex(pattern), with);
  };
  std::string out;
  std::istringstream lines(keil);
  std::string line;
  bool inAssembler = false;
  bool interrupt = false;
  std::string pendingHead;  // a function's head, until its body shows whether it is assembler
  while (std::getline(lines, line)) {
    if (!pendingHead.empty() && line != "{") {
      const bool naked = line == "#pragma asm";
      out += pendingHead + (naked ? " __naked" : "") + "\n{\n";
      pendingHead.clear();
    }
    if (line == "#pragma asm") {
      inAssembler = true;
      out += "    __asm\n";
      continue;
    }
    if (line == "#pragma endasm") {
      inAssembler = false;
      // The interrupt flag comes from the most recent head, so an interrupt handler's block closes
      // with reti.
      out += interrupt ? "    reti\n    __endasm;\n" : "    ret\n    __endasm;\n";
      continue;
    }
    if (inAssembler) {
      // When there is no ';', find gives npos and substr keeps the whole line.
      line = line.substr(0, line.find(';'));
      line = replace(line, R"(\b(TL0|TH0|TR0)\b)", "_$1");
      line = replace(line, R"(\bP([0-3])\.([0-7])\b)", "_P$1_$2");
      // For example, "0FFH" becomes "0x0FF".
      line = replace(line, R"(\b([0-9][0-9A-F]*)H\b)", "0x$1");
      line = replace(line, R"(\bt0_div)", "_t0_div");
      // In the format string "$$" writes one literal '$'.
      line = replace(line, R"(\bT0_SKIP\b)", "00010$$");
      out += line + "\n";
      continue;
    }
    // regex_match needs the whole line to fit, so a head with parameters or extra spaces passes
    // through untouched.
    if (std::regex_match(line, std::regex(R"(void \w+\(void\)( interrupt [0-9])?)"))) {
      interrupt = line.find(" interrupt ") != std::string::npos;
      // For example, "interrupt 1" becomes "__interrupt(1)".
      pendingHead = replace(line, R"( interrupt ([0-9]))", " __interrupt($1)");
      continue;
    }
    if (line == "{" && !pendingHead.empty()) continue;
    line = replace(line, R"(#include <reg51.h>)", "#include <8051.h>");
    line = replace(line, R"(#include <reg52.h>)", "#include <8052.h>");
    // For example, "sbit OUT_PIN = P1^5;" becomes "#define OUT_PIN P1_5".
    line = replace(line, R"(sbit OUT_PIN = P([0-3])\^([0-7]);)", "#define OUT_PIN P$1_$2");
    line = replace(line, R"(sfr (\w+) = (0x[0-9A-F]+);)", "__sfr __at ($2) $1;");
    line = replace(line, R"(unsigned char data )", "__data unsigned char ");
    out += line + "\n";
  }
  return out;
}

}  // namespace quenzar::testing
