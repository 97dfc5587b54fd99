/*
 * Writes the C code for a timer-0 tick in Keil C51 or SDCC form. It starts with a comment block
 * giving the crystal, mode, timer value and error, then timer0_init sets TMOD, TH0 and TL0 and
 * starts the timer with its interrupt. The interrupt routine then flips the pin. For modes whose
 * hardware reloads itself, the routine only flips the pin; for the others it loads TH0 and TL0
 * again first. Notes are added when a machine cycle is not 12 clocks and when overflows come too
 * close for the interrupt.
 */
#include "app/cli/timer_code.h"

#include <cstdio>

namespace quenzar::cli {
namespace {

// Overflows closer together than this many machine cycles leave the
// interrupt routine no time: entering it alone takes several cycles.
constexpr std::int32_t kShortestInterruptCount = 50;

// Only the low byte is printed, always as two digits.
std::string hexByte(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value & 0xFF);
  return text;
}

std::string hexValue(std::int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
  return text;
}

// "P1.0" as each compiler names the bit: P1^0 for an sbit in Keil C51,
// P1_0 from SDCC's 8051.h.
std::string pinName(const TimerCodeRequest& r) {
  // Relies on the pin having the checked "P1.0" form: port "P1" and bit "0".
  const std::string port = r.pin.substr(0, 2);
  const std::string bit = r.pin.substr(3, 1);
  return r.dialect == CodeDialect::keil ? port + "^" + bit : port + "_" + bit;
}

// A statement padded so that the comments after it line up.
std::string line(std::string_view statement, std::string_view comment = {}) {
  // Statements are padded to 34 columns; a longer statement gets its comment after a single space.
  std::string out = "    " + std::string(statement);
  if (!comment.empty()) {
    if (out.size() < 34) out += std::string(34 - out.size(), ' ');
    out += " /* " + std::string(comment) + " */";
  }
  return out + "\n";
}

}  // namespace

std::string timerCode(const TimerCodeRequest& r) {
  const TimerMode& mode = *r.mode;
  const TimerRegisters registers = registersFor(mode, r.timerValue);
  // The machine cycles between overflows: modulus 256 with value 253 gives 3, which is below
  // kShortestInterruptCount and brings the warning.
  const auto count = static_cast<std::int32_t>(mode.modulus) - r.timerValue;
  const std::string hardware = "工作方式" + std::to_string(mode.hardwareMode);
  const std::string th0 = hexByte(registers.th0), tl0 = hexByte(registers.tl0);

  std::string code;
  code += "/* 晶振 " + r.crystal + "MHz，每个机器周期 " + std::to_string(r.clocksPerCycle) + " 个时钟；\n";
  code += "   定时器0 " + hardware + "（" + std::string(mode.description) + "，窗口的方式" +
          std::to_string(mode.number) + "），初值 " + std::to_string(r.timerValue) + " (" +
          hexValue(r.timerValue) + ")：\n";
  code += "   每 " + std::to_string(count) + " 个机器周期溢出一次，" + r.pin + " 每次溢出翻转，输出 " + r.output +
          "KHz（误差 " + r.error + "%）。 */\n";
  // The timer is described as counting at 12 clocks unless told otherwise, so other rates get a
  // note pointing to the chip's manual.
  if (r.clocksPerCycle != 12) {
    code += "/* 定时器要按每个机器周期 " + std::to_string(r.clocksPerCycle) +
            " 个时钟计数：相应的设置见芯片手册。 */\n";
  }
  if (count < kShortestInterruptCount) {
    code += "/* 注意：两次溢出只隔 " + std::to_string(count) +
            " 个机器周期，比进入中断和执行中断程序的时间还短，\n"
            "   引脚翻转跟不上；这么高的频率不能用中断翻转引脚得到。 */\n";
  }
  if (r.dialect == CodeDialect::keil) {
    code += "#include <reg51.h>\n\nsbit OUT_PIN = " + pinName(r) + ";\n\n";
  } else {
    code += "#include <8051.h>\n\n#define OUT_PIN " + pinName(r) + "\n\n";
  }
  code += "void timer0_init(void)\n{\n";
  // The mask keeps TMOD's upper four bits, which belong to timer 1, and sets only timer 0's lower
  // four.
  code += line("TMOD = (TMOD & 0xF0) | " + hexByte(static_cast<unsigned>(mode.hardwareMode)) + ";",
               "定时器0：" + hardware + "，" + std::string(mode.description) + "；定时器1 不变");
  // In a reloading mode TH0 holds the reload value and TL0 only the first count.
  if (mode.reloadsItself) {
    code += line("TH0 = " + th0 + ";", "重装值");
    code += line("TL0 = " + tl0 + ";", "第一次的初值");
  } else {
    code += line("TH0 = " + th0 + ";", "初值的高 8 位");
    // In the 13-bit mode TL0 takes only the low five bits of the value.
    code += line("TL0 = " + tl0 + ";", mode.bits == 13 ? "初值的低 5 位" : "初值的低 8 位");
  }
  code += line("ET0 = 1;", "允许定时器0中断");
  code += line("EA = 1;", "开总中断");
  code += line("TR0 = 1;", "启动定时器0");
  code += "}\n\n";
  if (r.dialect == CodeDialect::keil) {
    code += "void timer0_isr(void) interrupt 1\n{\n";
  } else {
    // As the emitted comment says, SDCC needs the interrupt routine defined or declared in the
    // source that holds main().
    code += "/* SDCC：中断函数要在含 main() 的源文件里定义，或在那里声明 */\n";
    code += "void timer0_isr(void) __interrupt(1)\n{\n";
  }
  if (mode.reloadsItself) {
    code += line("OUT_PIN = !OUT_PIN;", "硬件已自动重装");
  } else {
    // Without hardware reload, the routine must load the value again before each next count.
    code += line("TH0 = " + th0 + ";", hardware + "不会自动重装：重新装入初值");
    code += line("TL0 = " + tl0 + ";", "进入中断前已过的几个周期使实际周期略长");
    code += line("OUT_PIN = !OUT_PIN;");
  }
  code += "}\n";
  return code;
}

}  // namespace quenzar::cli
