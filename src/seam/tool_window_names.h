#pragma once
// The names by which the tool window's handlers address its controls, and
// the items of its drop-down lists (UTF-8). Every name differs from the
// main window's, so that a test or a reader never wonders which is meant.

#include <string_view>

namespace quenzar {
// The tool window itself, as control access addresses it (its title).
inline constexpr std::string_view kToolWindow = "定时器工具";
}  // namespace quenzar

namespace quenzar::tool {

// How the wanted value of 初值 and 定时器2 is given: an output frequency,
// or the interval between overflows in one of three units.
inline constexpr std::string_view kAskItems[] = {"输出频率 KHz", "溢出间隔 us", "溢出间隔 ms", "溢出间隔 s"};
// The delay's unit.
inline constexpr std::string_view kTimeUnitItems[] = {"us", "ms", "s"};
// Oscillator clocks per machine cycle.
inline constexpr std::string_view kClockItems[] = {"12T", "6T", "1T"};
inline constexpr std::string_view kDialectItems[] = {"Keil C51", "SDCC"};
// 初值's count modes: all of them, or one (the main window's numbering).
inline constexpr std::string_view kModeItems[] = {"全部方式", "方式0 8位自动重装", "方式1 16位", "方式2 13位"};
inline constexpr std::string_view kBaudTimerItems[] = {"定时器1", "定时器2"};
inline constexpr std::string_view kSmodItems[] = {"自动", "SMOD=0", "SMOD=1"};
inline constexpr std::string_view kTimer2UseItems[] = {"定时中断", "时钟输出(P1.0)"};

inline constexpr std::string_view kPages = "页面";

// 初值: the timer value for an output or an interval.
inline constexpr std::string_view kReloadPage = "初值页";
inline constexpr std::string_view kReloadCrystal = "初值晶振";
inline constexpr std::string_view kReloadAsk = "初值问法";
inline constexpr std::string_view kReloadValue = "初值数值";
inline constexpr std::string_view kReloadMode = "初值方式";
inline constexpr std::string_view kReloadClocks = "初值时钟";
inline constexpr std::string_view kReloadResults = "初值结果";
inline constexpr std::string_view kReloadDialect = "初值方言";
inline constexpr std::string_view kReloadCopy = "初值复制";
inline constexpr std::string_view kReloadCode = "初值代码";

// 波特率: timer 1 or timer 2 for the serial port.
inline constexpr std::string_view kBaudPage = "波特率页";
inline constexpr std::string_view kBaudCrystal = "波特率晶振";
inline constexpr std::string_view kBaudRate = "波特率数值";
inline constexpr std::string_view kBaudTimer = "波特率定时器";
inline constexpr std::string_view kBaudSmod = "波特率SMOD";
inline constexpr std::string_view kBaudClocks = "波特率时钟";
inline constexpr std::string_view kBaudResults = "波特率结果";
inline constexpr std::string_view kBaudDialect = "波特率方言";
inline constexpr std::string_view kBaudCopy = "波特率复制";
inline constexpr std::string_view kBaudCode = "波特率代码";

// 定时器2: the 8052's timer 2 as a tick or as the clock output.
inline constexpr std::string_view kTimer2Page = "定时器2页";
inline constexpr std::string_view kTimer2Crystal = "定时器2晶振";
inline constexpr std::string_view kTimer2Ask = "定时器2问法";
inline constexpr std::string_view kTimer2Value = "定时器2数值";
inline constexpr std::string_view kTimer2Use = "定时器2用途";
inline constexpr std::string_view kTimer2Clocks = "定时器2时钟";
inline constexpr std::string_view kTimer2Results = "定时器2结果";
inline constexpr std::string_view kTimer2Dialect = "定时器2方言";
inline constexpr std::string_view kTimer2Copy = "定时器2复制";
inline constexpr std::string_view kTimer2Code = "定时器2代码";

// 延时: a software delay of exact machine cycles.
inline constexpr std::string_view kDelayPage = "延时页";
inline constexpr std::string_view kDelayCrystal = "延时晶振";
inline constexpr std::string_view kDelayTime = "延时数值";
inline constexpr std::string_view kDelayUnit = "延时单位";
inline constexpr std::string_view kDelayClocks = "延时时钟";
inline constexpr std::string_view kDelayResults = "延时结果";
inline constexpr std::string_view kDelayDialect = "延时方言";
inline constexpr std::string_view kDelayCopy = "延时复制";
inline constexpr std::string_view kDelayCode = "延时代码";

}  // namespace quenzar::tool
