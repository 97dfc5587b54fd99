/*
 * Generates the timer 0 source in two stages. headComment states the period, how the reload is
 * kept, the toggle jitter, the shortest interval and what was verified. timerCode then picks a
 * Routine with routineFor, splits the timer value into TH0 and TL0 with registersFor, and declares
 * the pin and divider counters the routine needs. Next it writes timer0_init, and finally wraps
 * routineText's body as C or as inline assembly for the dialect. Both stages derive the routine
 * the same way, so the figures stated match the code emitted.
 */
#include "firmware/timer_code.h"

#include <cstdio>
#include <string_view>

#include "firmware/code_text.h"

namespace quenzar::firmware {
namespace {

// Upper-case hex with a 0x prefix; a 32-bit value needs at most 11 bytes, so 16 is enough.
std::string hexValue(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

std::string number(std::int64_t value) { return std::to_string(value); }

// The divider routines flip the pin only every divide-th overflow, so the comment states the
// period as count × divide.
bool isDivider(Routine routine) { return routine == Routine::divide8 || routine == Routine::divide16; }
// Modes without a hardware reload need the routine to stop the timer and add the reload itself.
bool addsReload(Routine routine) { return routine == Routine::reload16 || routine == Routine::reload13; }

// "P1.0" as C names the bit: P1^0 for an sbit in Keil C51, P1_0 from
// SDCC's 8051.h.
std::string pinName(const TimerCodeRequest& r) {
  const std::string port = r.pin.substr(0, 2);
  const std::string bit = r.pin.substr(3, 1);
  return r.dialect == CodeDialect::keil ? port + "^" + bit : port + "_" + bit;
}

// What the code does, what it keeps and how far that has been proven.
std::string headComment(const TimerCodeRequest& r, Routine routine) {
  const CountMode& mode = *r.mode;
  // Cycles per overflow. For example, a modulus of 256 and a timer value of 56 give 200.
  const std::int64_t count = static_cast<std::int64_t>(mode.modulus) - r.timerValue;
  const std::string hardware = "工作方式" + number(mode.hardwareMode);
  const bool keil = r.dialect == CodeDialect::keil;
  std::string c;
  c += "/* 晶振 " + r.crystal + "MHz，每个机器周期 " + number(r.clocksPerCycle) + " 个时钟；\n";
  c += "   定时器0 " + hardware + "（" + std::string(mode.description) + "，窗口的方式" + number(mode.number) +
       "），初值 " + number(r.timerValue) + " (" + hexValue(static_cast<std::uint32_t>(r.timerValue)) + ")";
  if (isDivider(routine)) {
    c += "，软件分频 " + number(r.divide) + "：\n";
    c += "   每 " + number(count) + " 个机器周期溢出一次，每 " + number(r.divide) + " 次溢出 " + r.pin +
         " 翻转一次（每 " + number(count * r.divide) + " 个机器周期），\n";
    c += "   输出 " + r.output + "KHz（误差 " + r.error + "%），中断程序占 " + r.interruptLoad + "% 的机器周期。\n";
  } else {
    c += "：\n   每 " + number(count) + " 个机器周期溢出一次，" + r.pin + " 每次溢出翻转，输出 " + r.output +
         "KHz（误差 " + r.error + "%）。\n";
  }

  if (addsReload(routine)) {
    // Shown in both decimal and hex, and it is the same addedValue that timerCode passes to the
    // routine.
    const std::uint32_t added = addedValue(routine, static_cast<std::uint32_t>(r.timerValue));
    c += "   " + hardware + "不会自动重装：中断程序停表 " + number(stoppedCycles(routine)) +
         " 个周期，把初值加上这几个周期\n   (" + number(added) + "，" + hexValue(added) +
         ") 加到溢出后已经接着计的数上再启动，进入中断的延迟已经算在里面，\n"
         "   所以每次溢出正好隔 " +
         number(count) + " 个机器周期。\n";
  } else {
    c += "   硬件自动重装，每次溢出正好隔 " + number(count) + " 个机器周期，没有抖动。\n";
  }
  c += "   引脚在中断程序里翻转，每次比溢出晚同样多的周期，另加最多 " + number(kToggleJitterCycles) +
       " 个周期\n   （中断来时正在执行的指令要先执行完）：单个周期最多差 " + number(kToggleJitterCycles) +
       " 个机器周期，\n   不会累积。关中断或更高优先级的中断会让这个延迟更长。\n";
  // Each part of the shortest interval is printed separately, so the total can be checked against
  // its pieces.
  c += "   两次溢出至少要隔 " + number(shortestCount(routine)) + " 个机器周期：响应中断 " +
       number(kInterruptCallCycles) + "，中断程序最多 " + number(routineCycles(routine)) +
       "，返回后\n   至少执行一条主程序的指令（最长 " + number(kLongestInstructionCycles) + "）。\n";

  if (keil) {
    c += "   Keil C51：这里无法编译。中断程序与 SDCC 版本逐条相同，SDCC 版本已编译并在 8051\n"
         "   模拟器（12 时钟内核）里逐周期测过：翻转间隔平均正好是上面的周期数。\n";
    // Only assembly routines need Keil's SRC-file options; the C routines compile as they are.
    if (!isWrittenInC(routine)) {
      c += "   #pragma asm 要求本文件在 Keil 的文件选项里勾选 Generate Assembler SRC File 和\n"
           "   Assemble SRC File。Keil 不为只含汇编的中断函数保存寄存器；若它加了 PUSH，\n"
           "   周期照样准确（补偿只算停表的周期），只是最短间隔要加上它们的周期。\n";
    }
  } else {
    c += "   已验证：这种写法用 SDCC 编译，在 8051 模拟器（12 时钟内核）里逐周期测过：\n"
         "   翻转间隔平均正好是上面的周期数，单个周期在上面的抖动以内。\n";
  }
  if (r.clocksPerCycle == 6) {
    c += "   6T 内核：要打开芯片的倍速（6 时钟）模式，即时钟控制寄存器里的倍速位或烧写选项。\n"
         "   指令和定时器按同样多的机器周期计，上面的周期数和验证照样成立。\n";
  } else if (r.clocksPerCycle == 1) {
    c += "   1T 内核：要设置辅助寄存器里定时器0 的时钟选择位，让它每个时钟计一次（不 12 分频）。\n"
         "   1T 内核的指令时钟数各不相同，这里没有验证：";
    // With a routine that adds the reload, the period depends on its 12T cycle counts. With a
    // hardware reload, only the shortest interval does.
    c += addsReload(routine) ? "停表补偿和最短间隔按 12T 内核算，\n"
                               "   在 1T 内核上会差几个时钟；要准确请改用自动重装（硬件方式2 或内核的 16 位自动重装）。\n"
                             : "溢出间隔由硬件重装，照样准确；\n   最短间隔按 12T 内核算。\n";
  }
  c += "*/\n";
  return c;
}

}  // namespace

// A self-reloading mode toggles on every overflow when divide is 0 or 1. It uses a one-byte
// counter up to 256 and two bytes above that: 300 gives divide16. Any other mode reloads in
// software, with the 13-bit mode getting its own routine.
Routine routineFor(const CountMode& mode, std::uint32_t divide) {
  if (mode.reloadsItself) {
    if (divide <= 1) return Routine::toggle;
    return divide <= 256 ? Routine::divide8 : Routine::divide16;
  }
  return mode.bits == 13 ? Routine::reload13 : Routine::reload16;
}

std::string timerCode(const TimerCodeRequest& r) {
  const CountMode& mode = *r.mode;
  const Routine routine = routineFor(mode, r.divide);
  // For an 8-bit mode both registers hold the value; otherwise TH0 takes the high part and TL0 the
  // low 5 or 8 bits.
  const TimerRegisters registers = registersFor(mode, r.timerValue);
  const std::string hardware = "工作方式" + number(mode.hardwareMode);
  const std::string th0 = cByte(registers.th0), tl0 = cByte(registers.tl0);
  const bool keil = r.dialect == CodeDialect::keil;

  std::string code = headComment(r, routine);
  code += keil ? "#include <reg51.h>\n\n" : "#include <8051.h>\n\n";
  // OUT_PIN is declared only for C routines; assembly bodies name the pin through routineText's
  // pin argument.
  if (isWrittenInC(routine)) {
    code += keil ? "sbit OUT_PIN = " + pinName(r) + ";\n\n" : "#define OUT_PIN " + pinName(r) + "\n\n";
  }
  const std::string data = keil ? "unsigned char data " : "__data unsigned char ";
  if (routine == Routine::divide8) code += data + "t0_div;  /* 还要数几次溢出 */\n\n";
  if (routine == Routine::divide16) code += data + "t0_div_lo, t0_div_hi;  /* 还要数几次溢出 */\n\n";

  code += "void timer0_init(void)\n{\n";
  // Masking with 0xF0 keeps timer 1's half of TMOD and puts the hardware mode in timer 0's low
  // nibble.
  code += codeLine("TMOD = (TMOD & 0xF0) | " + cByte(static_cast<unsigned>(mode.hardwareMode)) + ";",
               "定时器0：" + hardware + "，" + std::string(mode.description) + "；定时器1 不变");
  if (mode.reloadsItself) {
    code += codeLine("TH0 = " + th0 + ";", "重装值");
    code += codeLine("TL0 = " + tl0 + ";", "第一次的初值");
  } else {
    code += codeLine("TH0 = " + th0 + ";", "初值的高 8 位");
    code += codeLine("TL0 = " + tl0 + ";", mode.bits == 13 ? "初值的低 5 位" : "初值的低 8 位");
  }
  if (routine == Routine::divide8) {
    code += codeLine("t0_div = " + cByte(r.divide) + ";", "每 " + number(r.divide) + " 次溢出翻转一次");
  } else if (routine == Routine::divide16) {
    // The high counter is divide / 256 rounded up, and the low counter is what remains. For 300,
    // high = 299 / 256 + 1 = 2 and low = 300 − 256 = 44.
    const std::uint32_t high = (r.divide - 1) / 256 + 1;
    code += codeLine("t0_div_lo = " + cByte(r.divide - 256 * (high - 1)) + ";",
                 "每 " + number(r.divide) + " 次溢出翻转一次");
    code += codeLine("t0_div_hi = " + cByte(high) + ";");
  }
  // ET0 and EA are set before TR0, so the first overflow is already serviced.
  code += codeLine("ET0 = 1;", "允许定时器0中断");
  code += codeLine("EA = 1;", "开总中断");
  code += codeLine("TR0 = 1;", "启动定时器0");
  code += "}\n\n";

  RoutineValues values;
  values.added = addedValue(routine, static_cast<std::uint32_t>(r.timerValue));
  values.divide = r.divide;
  const std::string body = routineText(routine, r.dialect, values, r.pin);
  if (keil) {
    code += "void timer0_isr(void) interrupt 1\n{\n";
    // Keil adds no register saves around a function that holds only assembly, so its cycles stay
    // as counted.
    code += isWrittenInC(routine) ? body : "#pragma asm\n" + body + "#pragma endasm\n";
  } else {
    code += "/* SDCC：中断函数要在含 main() 的源文件里定义，或在那里声明 */\n";
    if (isWrittenInC(routine)) {
      code += "void timer0_isr(void) __interrupt(1)\n{\n" + body;
    } else {
      // __naked gives no prologue or epilogue, so the reti has to be written after the body.
      code += "void timer0_isr(void) __interrupt(1) __naked\n{\n    __asm\n" + body + "    reti\n    __endasm;\n";
    }
  }
  code += "}\n";
  return code;
}

}  // namespace quenzar::firmware
