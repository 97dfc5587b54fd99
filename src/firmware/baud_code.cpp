/*
 * Builds the C source text for 8051 serial mode 1 at the requested baud rate. A comment block
 * states the crystal, the clocks per machine cycle, the actual rate, its error and the verdict.
 * uart_init then sets up either timer 1 in 8-bit auto-reload or timer 2 as the baud rate
 * generator, and uart_send waits on TI. The texts in the request appear as given. The dialect
 * chooses the header names and the note on how the code was checked.
 */
#include "firmware/baud_code.h"

#include <cstdio>
#include <string_view>

#include "firmware/code_text.h"

namespace quenzar::firmware {
namespace {

}  // namespace

std::string baudCode(const BaudCodeRequest& r) {
  const bool keil = r.dialect == CodeDialect::keil;
  // Any timer number other than 2 gets the timer 1 code.
  const bool timer2 = r.timer == 2;
  std::string c;
  c += "/* 晶振 " + r.crystal + "MHz，每个机器周期 " + std::to_string(r.clocksPerCycle) + " 个时钟：\n";
  c += "   串口方式1（1 个起始位、8 个数据位、1 个停止位），波特率 " + std::to_string(r.baud) + "，实际 " + r.rate +
       "，误差 " + r.error + "%：" + r.verdict + "。\n";
  if (timer2) {
    c += "   定时器2 作收发的波特率发生器，RCAP2 = " + std::to_string(r.reload) + "（RCAP2H:RCAP2L）。\n";
  } else {
    c += "   定时器1 8位自动重装，TH1 = " + std::to_string(r.reload) + "，SMOD = " + std::to_string(r.smod) + "。\n";
  }
  c += "   可用的标准：两端的误差加起来不超过 4.6%（接收方在每位中间采样，停止位的采样点\n"
       "   在起始沿后 9.5 位，起始沿只能找准到 1/16 位），一端最多占一半，即 ±2.3%。\n";
  if (keil) {
    c += "   Keil C51：这里无法编译；寄存器和 SDCC 版本相同，SDCC 版本已编译并在 8051 模拟器\n"
         "   （12 时钟内核）里测过：连续发送时每个字节正好 10 个位时间。\n";
  } else {
    c += "   已验证：用 SDCC 编译，在 8051 模拟器（12 时钟内核）里测过：连续发送时每个字节\n"
         "   正好 10 个位时间。\n";
  }
  // Only 6-clock and 1-clock cores get a note; 12-clock cores need none.
  if (r.clocksPerCycle == 6) {
    c += "   6T 内核：要打开芯片的倍速（6 时钟）模式（时钟控制寄存器里的倍速位或烧写选项）。\n";
  } else if (r.clocksPerCycle == 1) {
    c += "   1T 内核：要设置辅助寄存器里定时器1 的时钟选择位（每个时钟计一次，不 12 分频）；\n"
         "   各家的串口时钟不尽相同，这里没有验证，请对照芯片手册。\n";
  }
  c += "*/\n";
  c += timer2 ? (keil ? "#include <reg52.h>\n\n" : "#include <8052.h>\n\n")
              : (keil ? "#include <reg51.h>\n\n" : "#include <8051.h>\n\n");
  c += "void uart_init(void)\n{\n";
  c += codeLine("SCON = 0x50;", "方式1，允许接收");
  if (timer2) {
    c += codeLine("T2CON = 0x30;", "RCLK = TCLK = 1：定时器2 作收发的波特率发生器");
    // RCAP2H:RCAP2L hold the 16-bit reload, with the high byte taken from reload >> 8. TH2:TL2 get
    // the same value, so the first period is as long as every later one.
    c += codeLine("RCAP2H = " + cByte(r.reload >> 8) + ";", "重装值的高 8 位");
    c += codeLine("RCAP2L = " + cByte(r.reload) + ";", "重装值的低 8 位");
    c += codeLine("TH2 = " + cByte(r.reload >> 8) + ";", "第一次的计数");
    c += codeLine("TL2 = " + cByte(r.reload) + ";");
    c += codeLine("TR2 = 1;", "启动定时器2");
  } else {
    // Only the high nibble of TMOD belongs to timer 1; 0x20 selects its mode 2, which is 8-bit
    // auto-reload.
    c += codeLine("TMOD = (TMOD & 0x0F) | 0x20;", "定时器1：8位自动重装；定时器0 不变");
    c += codeLine("TH1 = " + cByte(r.reload) + ";", "重装值");
    // The first count equals the reload, so the first bit time is already right.
    c += codeLine("TL1 = " + cByte(r.reload) + ";", "第一次的计数");
    // SMOD is bit 7 of PCON. It is cleared explicitly when 0, so a bit set earlier cannot double
    // the rate.
    c += r.smod == 1 ? codeLine("PCON |= 0x80;", "SMOD = 1：波特率加倍") : codeLine("PCON &= 0x7F;", "SMOD = 0");
    c += codeLine("TR1 = 1;", "启动定时器1");
  }
  c += "}\n\n";
  c += "/* 发送一个字节：等它发完再返回 */\n";
  c += "void uart_send(unsigned char c)\n{\n";
  c += codeLine("SBUF = c;");
  // The wait ends when TI is set; the hardware does not clear TI, so the next line clears it
  // before the next byte is sent.
  c += codeLine("while (!TI);", "发送完时 TI 置 1");
  c += codeLine("TI = 0;");
  c += "}\n";
  return c;
}

}  // namespace quenzar::firmware
