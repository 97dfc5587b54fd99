#include "firmware/delay_code.h"

#include <cstdio>
#include <vector>

#include "firmware/code_text.h"

namespace quenzar::firmware {
namespace {

struct Level {
  const char* reg;
  std::uint32_t count;
};

}  // namespace

// Keeps ASCII letters and digits, turns '.' into '_' and drops other bytes: "1.5µs" gives
// delay_1_5us, because µ's second byte is not kept.
std::string delayRoutineName(const std::string& timeText) {
  std::string name = "delay_";
  for (const char c : timeText) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      name += c;
    } else if (c == '.') {
      name += '_';
    } else if (c == '\xC2' || c == '\xCE') {
      name += 'u';  // the first byte of µ or μ; the second is dropped below
    }
  }
  return name;
}

std::string delayCode(const DelayCodeRequest& r) {
  const bool keil = r.dialect == CodeDialect::keil;
  const DelayLoop& l = r.loop;
  const std::int64_t cycles = delayCycles(l);
  std::string code;
  code += "/* 晶振 " + r.crystal + "MHz，每个机器周期 " + std::to_string(r.clocksPerCycle) + " 个时钟：\n";
  code += "   " + r.name + "() 延时 " + r.actual + "us（想要 " + r.wanted + "us，误差 " + r.error + "%），\n";
  code += "   从调用（LCALL，2 个周期）到返回（RET）共 " + std::to_string(cycles) + " 个机器周期：\n";
  code += "   " + delayCycleSum(l) + " = " + std::to_string(cycles) + "。\n";
  std::string registers;
  // R4 is listed first when there is a tail loop, then R5, R6 and R7 for levels 1 to 3.
  if (l.tail > 0) registers += "R4";
  static constexpr const char* kLevelRegisters[] = {"R5", "R6", "R7"};
  for (int i = 0; i < l.levels; ++i) registers += std::string(registers.empty() ? "" : "、") + kLevelRegisters[i];
  code += registers.empty() ? "   其间的中断会让延时变长。\n"
                            : "   用到 " + registers + "（调用者不指望它们保留）；其间的中断会让延时变长。\n";
  if (keil) {
    code += "   Keil C51：这里无法编译。汇编与 SDCC 版本逐条相同，SDCC 版本已编译并在 8051\n"
            "   模拟器（12 时钟内核）里测过：从调用到返回正好是上面的周期数。Keil 为只含汇编的\n"
            "   函数只加一条 RET；#pragma asm 要求本文件勾选 Generate Assembler SRC File 和\n"
            "   Assemble SRC File。\n";
  } else {
    code += "   已验证：这种写法用 SDCC 编译，在 8051 模拟器（12 时钟内核）里测过：\n"
            "   从调用到返回正好是上面的周期数。\n";
  }
  if (r.clocksPerCycle == 6) {
    code += "   6T 内核：要打开芯片的倍速（6 时钟）模式（时钟控制寄存器里的倍速位或烧写选项）；\n"
            "   指令的机器周期数不变，上面的周期数照样成立。\n";
  } else if (r.clocksPerCycle == 1) {
    code += "   1T 内核：指令的时钟数各不相同（MOV、DJNZ 常是 1 到 4 个时钟），这里没有验证：\n"
            "   上面的数按每条指令的 12T 周期数算，在 1T 内核上要按芯片手册的指令时钟数重算。\n";
  }
  code += "*/\n";

  // Ordered outermost first: with two levels, levels[0] is R6 with the middle count and levels[1]
  // is R5 with the inner count.
  std::vector<Level> levels;
  if (l.levels >= 3) levels.push_back({"R7", l.outer});
  if (l.levels >= 2) levels.push_back({"R6", l.middle});
  if (l.levels >= 1) levels.push_back({"R5", l.inner});
  // Keil labels carry the routine name, such as D1_delay_1ms; SDCC gets numbered labels 00001$,
  // 00002$.
  const auto label = [&](std::size_t i) {
    return keil ? "D" + std::to_string(i + 1) + "_" + r.name : "0000" + std::to_string(i + 1) + "$";
  };
  // SDCC's text is lowercase: the first letter is shifted, so R5 becomes r5.
  const auto reg = [&](const char* name) {
    return keil ? std::string(name) : std::string(1, static_cast<char>(name[0] + ('a' - 'A'))) + (name + 1);
  };
  std::string body;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string mov = (keil ? "MOV   " : "mov   ") + reg(levels[i].reg) + ",#" + assemblerByte(levels[i].count, r.dialect);
    if (i == 0) {
      body += "    " + mov + "\n";
    } else {
      // Each level after the first gets a label before its MOV, so the DJNZ of the level around it
      // jumps back to reload this level's count.
      body += label(i - 1) + ":\n    " + mov + "\n";
    }
  }
  // The innermost DJNZ jumps to its own label, placed after the last MOV.
  if (!levels.empty()) body += label(levels.size() - 1) + ":\n";
  // The DJNZs run innermost first, each back to its own level's label: with three levels, R5 goes
  // to the third label, R6 to the second and R7 to the first.
  for (std::size_t i = levels.size(); i-- > 0;) {
    body += std::string("    ") + (keil ? "DJNZ  " : "djnz  ") + reg(levels[i].reg) + "," + label(i) + "\n";
  }
  if (l.tail > 0) {
    const std::string tailLabel = keil ? "D4_" + r.name : std::string("00004$");
    body += std::string("    ") + (keil ? "MOV   R4,#" : "mov   r4,#") + assemblerByte(l.tail, r.dialect) + "\n";
    body += tailLabel + ":\n    " + (keil ? "DJNZ  R4," : "djnz  r4,") + tailLabel + "\n";
  }
  for (std::uint32_t i = 0; i < l.pad; ++i) body += keil ? "    NOP\n" : "    nop\n";

  if (keil) {
    code += "void " + r.name + "(void)\n{\n#pragma asm\n" + body + "#pragma endasm\n}\n";
  } else {
    // __naked adds no entry or exit code, so the body ends with its own ret.
    code += "void " + r.name + "(void) __naked\n{\n    __asm\n" + body + "    ret\n    __endasm;\n}\n";
  }
  return code;
}

}  // namespace quenzar::firmware
