#include "firmware/interrupt_routine.h"

#include <cstdio>

#include "firmware/code_text.h"

namespace quenzar::firmware {
namespace {

using T = Instruction::Timer;

// The pin flips first, so that it flips the same number of cycles after
// every overflow whatever the rest of the routine does.
constexpr Instruction kToggle[] = {
    {"OUT_PIN = !OUT_PIN;", "OUT_PIN = !OUT_PIN;", 1, "硬件已自动重装，只翻转引脚"},
};

// 16 bits: the count has gone on since the overflow; the routine stops it,
// adds reload + stopped cycles to it with the carry, and starts it again.
constexpr Instruction kReload16[] = {
    {"CPL   {PIN}", "cpl   {PIN}", 1, "先翻转引脚：每次离溢出的时间相同"},
    {"PUSH  ACC", "push  acc", 2, "保存要用到的 A 和 PSW"},
    {"PUSH  PSW", "push  psw", 2, ""},
    {"CLR   TR0", "clr   _TR0", 1, "停表：下一条起到 SETB TR0 为止不计数", T::stops},
    {"MOV   A,#{LO}", "mov   a,#{LO}", 1, "初值加停表周期数，低 8 位"},
    {"ADD   A,TL0", "add   a,_TL0", 1, "加到溢出后已经计的数上"},
    {"MOV   TL0,A", "mov   _TL0,a", 1, ""},
    {"MOV   A,#{HI}", "mov   a,#{HI}", 1, "高 8 位"},
    {"ADDC  A,TH0", "addc  a,_TH0", 1, "带上低 8 位的进位"},
    {"MOV   TH0,A", "mov   _TH0,a", 1, ""},
    {"SETB  TR0", "setb  _TR0", 1, "接着计数", T::starts},
    {"POP   PSW", "pop   psw", 2, ""},
    {"POP   ACC", "pop   acc", 2, ""},
};

// 13 bits: TH0 and the low 5 bits of TL0. The sum of the low parts is at
// most 0x3E; adding 0xE0 moves its bit 5 into the carry for TH0.
constexpr Instruction kReload13[] = {
    {"CPL   {PIN}", "cpl   {PIN}", 1, "先翻转引脚：每次离溢出的时间相同"},
    {"PUSH  ACC", "push  acc", 2, "保存要用到的 A 和 PSW"},
    {"PUSH  PSW", "push  psw", 2, ""},
    {"CLR   TR0", "clr   _TR0", 1, "停表：下一条起到 SETB TR0 为止不计数", T::stops},
    {"MOV   A,TL0", "mov   a,_TL0", 1, "溢出后已经计的数，低 5 位"},
    {"ANL   A,#1FH", "anl   a,#0x1F", 1, ""},
    {"ADD   A,#{LO}", "add   a,#{LO}", 1, "加上初值加停表周期数的低 5 位"},
    {"ADD   A,#0E0H", "add   a,#0xE0", 1, "和的第 5 位进到 CY"},
    {"ANL   A,#1FH", "anl   a,#0x1F", 1, ""},
    {"MOV   TL0,A", "mov   _TL0,a", 1, ""},
    {"MOV   A,TH0", "mov   a,_TH0", 1, ""},
    {"ADDC  A,#{HI}", "addc  a,#{HI}", 1, "高 8 位，带上低 5 位的进位"},
    {"MOV   TH0,A", "mov   _TH0,a", 1, ""},
    {"SETB  TR0", "setb  _TR0", 1, "接着计数", T::starts},
    {"POP   PSW", "pop   psw", 2, ""},
    {"POP   ACC", "pop   acc", 2, ""},
};

// The hardware reloads; the routine counts overflows down and flips the
// pin at the k-th. DJNZ, MOV and CPL leave A and PSW alone.
constexpr Instruction kDivide8[] = {
    {"DJNZ  t0_div,{SKIP}", "djnz  _t0_div,{SKIP}", 2, "还没到第 k 次溢出：返回"},
    {"CPL   {PIN}", "cpl   {PIN}", 1, "第 k 次：翻转引脚"},
    {"MOV   t0_div,#{K}", "mov   _t0_div,#{K}", 2, "重新数 k 次"},
};

// k = L + 256 x (H - 1): the low byte runs down from L, then 256 at a time,
// H times in all.
constexpr Instruction kDivide16[] = {
    {"DJNZ  t0_div_lo,{SKIP}", "djnz  _t0_div_lo,{SKIP}", 2, "还没到第 k 次溢出：返回"},
    {"DJNZ  t0_div_hi,{SKIP}", "djnz  _t0_div_hi,{SKIP}", 2, ""},
    {"CPL   {PIN}", "cpl   {PIN}", 1, "第 k 次：翻转引脚"},
    {"MOV   t0_div_lo,#{L}", "mov   _t0_div_lo,#{L}", 2, "重新数 k 次"},
    {"MOV   t0_div_hi,#{H}", "mov   _t0_div_hi,#{H}", 2, ""},
};

int sumOfCycles(std::span<const Instruction> instructions) {
  int sum = 0;
  for (const Instruction& i : instructions) sum += i.cycles;
  return sum;
}

// "P1.0" as each assembler names the bit: P1.0 in A51, _P1_0 from SDCC's 8051.h.
std::string pinText(std::string_view pin, CodeDialect dialect) {
  if (dialect == CodeDialect::keil) return std::string(pin);
  return "_P" + std::string(pin.substr(1, 1)) + "_" + std::string(pin.substr(3, 1));
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The divider's reload bytes: L in 1..256 (256 written as 0) and H.
std::uint32_t dividerLow(std::uint32_t divide) { return divide - 256 * ((divide - 1) / 256); }
std::uint32_t dividerHigh(std::uint32_t divide) { return (divide - 1) / 256 + 1; }

}  // namespace

std::span<const Instruction> instructionsOf(Routine routine) {
  switch (routine) {
    case Routine::toggle: return kToggle;
    case Routine::reload16: return kReload16;
    case Routine::reload13: return kReload13;
    case Routine::divide8: return kDivide8;
    case Routine::divide16: return kDivide16;
  }
  return {};
}

bool isWrittenInC(Routine routine) { return routine == Routine::toggle; }

// Every instruction of a routine runs on its longest path: the reloads have
// no branch, and the dividers' is the flip.
int routineCycles(Routine routine) { return sumOfCycles(instructionsOf(routine)) + kReturnCycles; }

int stoppedCycles(Routine routine) {
  int cycles = 0;
  bool stopped = false;
  for (const Instruction& i : instructionsOf(routine)) {
    if (stopped) cycles += i.cycles;
    if (i.timer == Instruction::Timer::stops) stopped = true;
    if (i.timer == Instruction::Timer::starts) stopped = false;
  }
  return cycles;
}

int shortestCount(Routine routine) {
  return kInterruptCallCycles + routineCycles(routine) + kLongestInstructionCycles;
}

std::uint32_t addedValue(Routine routine, std::uint32_t timerValue) {
  const std::uint32_t mask = routine == Routine::reload13 ? 0x1FFFu : 0xFFFFu;
  return (timerValue + static_cast<std::uint32_t>(stoppedCycles(routine))) & mask;
}

std::int64_t cyclesPerFlip(Routine routine, std::uint32_t divide) {
  const std::int64_t flip = kInterruptCallCycles + routineCycles(routine);
  // An overflow that does not flip the pin runs the first DJNZ and RETI;
  // in the 16-bit divider H - 1 of them run the second DJNZ as well.
  const std::int64_t pass = kInterruptCallCycles + instructionsOf(routine)[0].cycles + kReturnCycles;
  switch (routine) {
    case Routine::divide8: return flip + (divide - 1) * pass;
    case Routine::divide16: {
      const std::int64_t high = dividerHigh(divide);
      return flip + (divide - high) * pass + (high - 1) * (pass + instructionsOf(routine)[1].cycles);
    }
    default: return flip;
  }
}

std::string routineText(Routine routine, CodeDialect dialect, const RoutineValues& values, std::string_view pin) {
  const bool keil = dialect == CodeDialect::keil;
  const bool reload = routine == Routine::reload16 || routine == Routine::reload13;
  const std::uint32_t low = routine == Routine::reload13 ? values.added & 0x1Fu : values.added & 0xFFu;
  const std::uint32_t high = routine == Routine::reload13 ? values.added >> 5 : values.added >> 8;
  // SDCC passes the assembler's ';' comments on byte by byte and breaks a
  // line inside a Chinese character; its preprocessor takes C comments out
  // first, so they are safe there. Keil's A51 reads ';' comments in GBK.
  const bool cComment = isWrittenInC(routine) || !keil;
  std::string text;
  for (const Instruction& i : instructionsOf(routine)) {
    std::string line = "    " + std::string(keil ? i.keil : i.sdcc);
    replaceAll(line, "{PIN}", pinText(pin, dialect));
    if (reload) {
      replaceAll(line, "{LO}", assemblerByte(low, dialect));
      replaceAll(line, "{HI}", assemblerByte(high, dialect));
    } else {
      replaceAll(line, "{K}", assemblerByte(values.divide, dialect));
      replaceAll(line, "{L}", assemblerByte(dividerLow(values.divide), dialect));
      replaceAll(line, "{H}", assemblerByte(dividerHigh(values.divide), dialect));
    }
    replaceAll(line, "{SKIP}", keil ? "T0_SKIP" : "00010$");
    if (!i.comment.empty()) {
      if (line.size() < 34) line += std::string(34 - line.size(), ' ');
      line += cComment ? " /* " + std::string(i.comment) + " */" : " ; " + std::string(i.comment);
    }
    text += line + "\n";
  }
  if (routine == Routine::divide8 || routine == Routine::divide16) text += keil ? "T0_SKIP:\n" : "00010$:\n";
  return text;
}

}  // namespace quenzar::firmware
