/*
 * Builds, as one string, a Keil C51 or SDCC source for the 8052's timer 2: a head comment
 * restating the request's figures, the register header, a timer2_init that loads RCAP2 and TH2:TL2
 * with the same reload, and then one of two things. For a tick it adds an interrupt routine that
 * clears TF2 and flips OUT_PIN. For the clock output it declares T2MOD and sets T2OE instead of
 * enabling any interrupt.
 */
#include "firmware/timer2_code.h"

#include <cstdio>
#include <string_view>

#include "firmware/code_text.h"

namespace quenzar::firmware {
namespace {

// CLR TF2 (1) and CPL pin (1) before RETI.
constexpr int kTickRoutineCycles = 1 + 1 + kReturnCycles;

}  // namespace

// The shortest overflow interval is the interrupt call, plus the tick routine, plus one
// main-program instruction that must run after RETI before the next interrupt is taken.
int timer2TickShortestCount() { return kInterruptCallCycles + kTickRoutineCycles + kLongestInstructionCycles; }

std::string timer2Code(const Timer2CodeRequest& r) {
  const bool keil = r.dialect == CodeDialect::keil;
  std::string c;
  c += "/* 晶振 " + r.crystal + "MHz，每个机器周期 " + std::to_string(r.clocksPerCycle) + " 个时钟；\n";
  if (r.clockOut) {
    // The divisor shown is 2 for a 6-clock core and 4 for any other; it is only text, since the
    // reload arrives already computed.
    c += "   定时器2 时钟输出：P1.0（T2）输出 " + r.output + "KHz 的方波（误差 " + r.error + "%），\n"
         "   输出 = 晶振 / (" + std::string(r.clocksPerCycle == 6 ? "2" : "4") + " × (65536 − RCAP2))，RCAP2 = " +
         std::to_string(r.reload) + "。不用中断，没有抖动。\n";
    c += "   8051 模拟器不模拟时钟输出：这里只核对了寄存器的值和上面的公式；\n"
         "   要用带 T2MOD（T2OE 位）的 8052 类芯片。\n";
  } else {
    c += "   定时器2 16位自动重装，RCAP2 = " + std::to_string(r.reload) + "：每 " + std::to_string(r.count) +
         " 个机器周期溢出一次，\n   " + r.pin + " 每次溢出翻转，输出 " + r.output + "KHz（误差 " + r.error + "%）。\n";
    c += "   硬件自动重装，溢出没有抖动；引脚在中断里翻转，单个周期最多差 " + std::to_string(kToggleJitterCycles) +
         " 个机器周期，\n   不会累积。两次溢出至少要隔 " + std::to_string(timer2TickShortestCount()) +
         " 个机器周期。TF2 要由程序清零。\n";
    c += keil ? "   Keil C51：这里无法编译；SDCC 版本已编译并在 8051 模拟器（8052）里测过周期。\n"
              : "   已验证：用 SDCC 编译，在 8051 模拟器（8052，12 时钟内核）里测过：翻转间隔平均正好\n"
                "   是上面的周期数。\n";
  }
  if (r.clocksPerCycle == 6) {
    c += "   6T 内核：要打开芯片的倍速（6 时钟）模式（时钟控制寄存器里的倍速位或烧写选项）。\n";
  } else if (r.clocksPerCycle == 1) {
    c += "   1T 内核：定时器2 的时钟各家不同，这里没有验证，请对照芯片手册。\n";
  }
  c += "*/\n";
  c += keil ? "#include <reg52.h>\n\n" : "#include <8052.h>\n\n";
  if (r.clockOut) {
    c += keil ? "sfr T2MOD = 0xC9;\n\n" : "__sfr __at (0xC9) T2MOD;\n\n";
  } else {
    // Assumes a pin of the form "Pn.b": "P1.0" gives port "P1" and bit "0".
    const std::string port = r.pin.substr(0, 2), bit = r.pin.substr(3, 1);
    c += keil ? "sbit OUT_PIN = " + port + "^" + bit + ";\n\n" : "#define OUT_PIN " + port + "_" + bit + "\n\n";
  }
  c += "void timer2_init(void)\n{\n";
  // T2CON is cleared first so TR2 stays off while the reload and first count are written; the
  // timer starts only at the end.
  c += codeLine("T2CON = 0x00;", "16位自动重装，对机器周期计数，先停止");
  if (r.clockOut) c += codeLine("T2MOD = 0x02;", "T2OE = 1：在 P1.0 输出时钟");
  c += codeLine("RCAP2H = " + cByte(r.reload >> 8) + ";", "重装值的高 8 位");
  c += codeLine("RCAP2L = " + cByte(r.reload) + ";", "重装值的低 8 位");
  // TH2:TL2 start from the reload so that the first overflow comes after the same count as the
  // later ones. For example, a reload of 65036 gives 65036 >> 8 = 254 for the high bytes.
  c += codeLine("TH2 = " + cByte(r.reload >> 8) + ";", "第一次的计数");
  c += codeLine("TL2 = " + cByte(r.reload) + ";");
  // Interrupts are enabled only for the tick; the clock output runs with none.
  if (!r.clockOut) {
    c += codeLine("ET2 = 1;", "允许定时器2中断");
    c += codeLine("EA = 1;", "开总中断");
  }
  c += codeLine("TR2 = 1;", "启动定时器2");
  c += "}\n";
  if (!r.clockOut) {
    c += keil ? "\nvoid timer2_isr(void) interrupt 5\n{\n"
              : "\n/* SDCC：中断函数要在含 main() 的源文件里定义，或在那里声明 */\nvoid timer2_isr(void) __interrupt(5)\n{\n";
    c += codeLine("TF2 = 0;", "定时器2 的溢出标志不会自动清零");
    c += codeLine("OUT_PIN = !OUT_PIN;");
    c += "}\n";
  }
  return c;
}

}  // namespace quenzar::firmware
