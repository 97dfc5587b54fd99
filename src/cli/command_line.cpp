/*
 * Builds the command tree with CLI11 once per parse, binding each command's options straight to
 * the text fields of a CliRequest. After parsing, the chosen command and which of its options were
 * typed are copied into the request. The library lets unknown arguments through, and they are
 * reported afterwards in Chinese, as are its own errors. Help, version and errors come back as a
 * ParseOutcome and are never printed here.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>


#include "cli/request_checks.h"
#include "seam/control_names.h"
#include "window/main_window_layout.h"

#ifndef QUENZAR_VERSION
// Used in the version text only when the build defines no version.
#define QUENZAR_VERSION "0"
#endif

namespace quenzar::cli {
namespace {

// The window's initial text of a box, which is the option's default.
std::string initialText(std::string_view control) {
  for (const ControlLayout& c : mainWindowLayout().controls) {
    if (c.name == control) return std::string(c.text);
  }
  return {};
}

// The help line of an option whose default is that control's initial text in the window.
std::string withDefault(std::string_view description, std::string_view control) {
  return std::string(description) + "（默认 " + initialText(control) + "）";
}

constexpr const char* kProgramDescription =
    "quenzar-cli：在终端里回答单片机定时器的问题，结果与窗口逐字节相同，"
    "适合脚本和窗口装不下的大计算。";

// The window's mode numbers differ from the hardware's; the top-level, table and reload help share
// this mapping from one to the other.
constexpr const char* kModes =
    "计数方式 --mode 用的是窗口里“方式0/1/2”的编号，不是芯片手册里定时器0的工作方式：\n"
    "  --mode 0  8位计数，模256    = 硬件方式2（8位自动重装，TMOD=0x02）\n"
    "  --mode 1  16位计数，模65536 = 硬件方式1（TMOD=0x01）\n"
    "  --mode 2  13位计数，模8192  = 硬件方式0（TMOD=0x00）\n";

constexpr const char* kModel =
    "定时器每个机器周期加一（12 个振荡时钟为一个机器周期），溢出时引脚翻转，\n"
    "所以输出频率是溢出频率的一半。\n";

constexpr const char* kOutput =
    "\n输出：默认是窗口里的结果行；--encoding gbk 时与窗口保存的结果文件逐字节相同\n"
    "（GBK，CR LF）。不加 --encoding 时按终端的编码：GBK 区域设置下是 GBK，\n"
    "其他情况是 UTF-8，都用本系统的换行。--format csv 和 json 每行一条记录。\n"
    "结果一边算一边写出，内存不随结果增多。-o 文件在计算成功结束后才替换原文件；\n"
    "出错或按 Ctrl+C 时原文件不变。\n";

// Every command's help ends with these: scripts test them.
#ifdef _WIN32
constexpr const char* kExitCodes =
    "\n退出码：0 成功；1 写入失败或内存不够；2 命令行有错（这时什么也不写）；\n"
    "130 被 Ctrl+C 中断或控制台关闭了。\n";
#else
// Every help ends with this; outside Windows it also lists the codes for being killed or losing
// the terminal.
constexpr const char* kExitCodes =
    "\n退出码：0 成功；1 写入失败或内存不够；2 命令行有错（这时什么也不写）；\n"
    "130 被 Ctrl+C 中断；143 被结束（kill）；129 终端关闭了。\n";
#endif

// Ties one command's option to the request field it fills, so that after parsing only the chosen
// command's options decide which fields were given.
struct Bound {
  CLI::App* command;
  OptionValue* value;
  CLI::Option* option;
};

class Parser {
 public:
  explicit Parser(CliRequest& request) : request_(request) {
    app_.name("quenzar-cli");
    app_.option_defaults()->group("选项");
    app_.set_help_flag("-h,--help", "显示帮助");
    // Extras are allowed so that unknown words survive the parse and firstExtra can report them in
    // Chinese instead of the library's own error.
    app_.allow_extras();
    // Zero commands is allowed so that --version can stand alone; a missing command is reported
    // after the parse.
    app_.require_subcommand(0, 1);
    // The top-level footer gathers the mode table, the counting model, the output notes and the
    // exit codes; each command's footer repeats the output notes and exit codes.
    app_.footer(std::string("\n") + kModes + "\n" + kModel + kOutput + kExitCodes);
    // A plain flag, so it parses alongside any command; parse rejects that pair afterwards.
    version_ = app_.add_flag("--version", showVersion_, "显示版本");
    const auto formatter = app_.get_formatter();
    formatter->label("Usage", "用法");
    formatter->label("OPTIONS", "选项");
    formatter->label("SUBCOMMAND", "命令");
    formatter->label("SUBCOMMANDS", "命令");
    formatter->label("REQUIRED", "必需");
    formatter->column_width(34);
    addSearch();
    addTable();
    addBand();
    addReload();
    addBaud();
    addTimer2();
    addDelay();
  }

  ParseOutcome parse(const std::vector<std::string>& args) {
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
      app_.parse(reversed);
    } catch (const CLI::CallForHelp&) {
      return {ParseOutcome::Kind::help, app_.help()};
    } catch (const CLI::CallForAllHelp&) {
      return {ParseOutcome::Kind::help, app_.help()};
    } catch (const CLI::ArgumentMismatch& e) {
      return error(mismatch(e.what()));
    } catch (const CLI::ParseError& e) {
      return error(std::string("命令行有错：") + e.what());
    }
    // Unknown arguments are checked before --version, so --version with a stray word is still an
    // error.
    if (const std::string extra = firstExtra(); !extra.empty()) return error(extra);
    if (version_->count() > 0) {
      if (!app_.get_subcommands().empty()) return error("--version 不能和命令一起用");
      return {ParseOutcome::Kind::version, "quenzar-cli " QUENZAR_VERSION "\n"};
    }
    const auto chosen = app_.get_subcommands();
    if (chosen.empty()) return error("缺少命令：search、table、band、reload、baud、timer2 或 delay（quenzar-cli --help 查看用法）");
    // Maps the chosen command's App back to its Command through the pairs addCommand recorded.
    for (const auto& [command, which] : commands_) {
      if (command == chosen.front()) request_.command = which;
    }
    // Several commands bind the same field (--crystal belongs to five of them), so given is set
    // only from the chosen command's own option, and the others' bindings are skipped.
    for (const Bound& bound : bound_) {
      if (bound.command == chosen.front()) bound.value->given = bound.option->count() > 0;
    }
    // A default outcome means run.
    return {};
  }

 private:
  static ParseOutcome error(std::string message) { return {ParseOutcome::Kind::error, std::move(message)}; }

  // CLI11 names the option before a colon: "--start: 1 required TEXT
  // missing", "--start: At Most 1 required but received 2".
  static std::string mismatch(const std::string& what) {
    const std::string option = what.substr(0, what.find(':'));
    if (what.find("missing") != std::string::npos) return "选项 " + option + " 缺少值";
    return "选项 " + option + " 只能给一次";
  }

  // The first argument that no command or option took.
  std::string firstExtra() const {
    // Only the first extra is reported, since each loop returns on its first element. A leading
    // dash marks an unknown option; any other word is an unknown command at top level and a stray
    // argument under a command.
    for (const std::string& extra : app_.remaining()) {
      if (!extra.empty() && extra.front() == '-') return "不认识的选项 \"" + echoOf(extra) + "\"";
      return "不认识的命令 \"" + echoOf(extra) + "\"（可用的命令：search、table、band、reload、baud、timer2、delay）";
    }
    for (const CLI::App* command : app_.get_subcommands()) {
      for (const std::string& extra : command->remaining()) {
        if (!extra.empty() && extra.front() == '-') {
          return command->get_name() + " 没有选项 \"" + echoOf(extra) + "\"（quenzar-cli " + command->get_name() +
                 " --help 查看用法）";
        }
        return "多余的参数 \"" + echoOf(extra) + "\"";
      }
    }
    return {};
  }

  CLI::App* addCommand(const char* name, const char* description, Command which) {
    CLI::App* command = app_.add_subcommand(name, description);
    command->group("命令");
    // Each command allows extras too, so its unknown options reach firstExtra, which names the
    // command in the message.
    command->allow_extras();
    command->set_help_flag("-h,--help", "显示帮助");  // in the group of the other options
    commands_.push_back({command, which});
    return command;
  }

  // Binds the option to the field's text, so the value stays unparsed; the type name only shows in
  // the help. Every binding goes into bound_ for parse to read.
  void add(CLI::App* command, OptionValue& value, const std::string& description, const char* type) {
    bound_.push_back({command, &value, command->add_option(value.name, value.text, description)->type_name(type)});
  }

  // The options every command has.
  void addOutputOptions(CLI::App* command) {
    add(command, request_.format, "输出格式：text（默认，窗口的结果行）、csv 或 json", "text|csv|json");
    add(command, request_.encoding, "文字编码：gbk（窗口的字节，CR LF）或 utf-8；默认按终端", "gbk|utf-8");
    add(command, request_.outputFile, "写入这个文件，而不是标准输出", "FILE");
  }

  // Clocks per machine cycle: the same option, with the same help, wherever
  // an answer counts machine cycles.
  void addClocks(CLI::App* command) {
    add(command, request_.clocks, "每个机器周期的振荡时钟数：12（默认，经典内核）、6 或 1", "12|6|1");
  }

  void addSearch() {
    CLI::App* search = addCommand(
        "search", "寻找晶振：哪些晶振和8位定时器值的输出频率落在频带内（窗口左边的“开始计算”）",
        Command::search);
    // The defaults in the help come from the window's initial texts, so they follow the layout
    // without being repeated here.
    add(search, request_.start, withDefault("起始晶振", control::kStartCrystal), "MHz");
    add(search, request_.end, withDefault("结束晶振", control::kEndCrystal), "MHz");
    add(search, request_.step, withDefault("步进", control::kStep), "MHz");
    add(search, request_.upper, withDefault("上限", control::kUpper), "KHz");
    add(search, request_.lower, withDefault("下限", control::kLower), "KHz");
    add(search, request_.centre, withDefault("中心频率", control::kCentre), "KHz");
    add(search, request_.error, withDefault("允许误差", control::kError), "%");
    search->footer(
        "\n频带可以直接给 --upper 和 --lower，也可以给 --centre 和 --error：这时像在窗口里\n"
        "输入中心和误差一样，上限和下限先写成 2 位小数再读回来，结果与窗口相同。\n"
        "两种写法不能混用。没有给的值用窗口的初始值。\n"
        "上限和下限因此与中心和误差算出的差得多时，标准错误上有一行说明。\n"
        "\n例：quenzar-cli search --start 11 --end 12.5 --step 0.0001 --centre 38 --error 0.5\n" +
        std::string(kOutput) + kExitCodes);
    addOutputOptions(search);
  }

  void addTable() {
    CLI::App* table =
        addCommand("table", "一个晶振在一种计数方式下每个定时器值的输出频率（窗口右边的“开始计算”）", Command::table);
    add(table, request_.crystal, withDefault("晶振", control::kFixedCrystal), "MHz");
    // This default is written into the help text here, not read from the layout.
    add(table, request_.mode, "计数方式（默认 0，见下）", "0|1|2");
    table->footer(std::string("\n") + kModes + "--mode 1 与窗口相同，每 15 个值列一个。\n" + kOutput +
                  kExitCodes);
    addOutputOptions(table);
  }

  void addBand() {
    CLI::App* band = addCommand("band", "由中心频率和允许误差算出上限和下限，与窗口写进两个框的一样", Command::band);
    add(band, request_.centre, withDefault("中心频率", control::kCentre), "KHz");
    add(band, request_.error, withDefault("允许误差", control::kError), "%");
    band->footer(std::string("\n") +
                 "上限和下限像窗口里一样写成 2 位小数；因此与中心和误差算出的差得多时，\n"
                 "标准错误上有一行说明。\n" +
                 kOutput + kExitCodes);
    addOutputOptions(band);
  }

  void addReload() {
    CLI::App* reload = addCommand(
        "reload", "反过来求定时器值：给出晶振和想要的输出频率或溢出间隔，求输出最接近的定时器值，可生成 C 代码",
        Command::reload);
    // "Required" appears only in the help text; the option is not marked required, so the parser
    // itself accepts its absence.
    add(reload, request_.crystal, "晶振（必需）", "MHz");
    add(reload, request_.output, "想要的输出频率（与 --interval 二选一）", "KHz");
    add(reload, request_.interval, "想要的溢出间隔，即多久中断一次（与 --output 二选一），带单位 us、ms 或 s",
        "1ms");
    add(reload, request_.mode, "计数方式（默认三种都算）", "0|1|2");
    addClocks(reload);
    add(reload, request_.code, "同时给出设置定时器0的 C 代码：keil（C51）或 sdcc", "keil|sdcc");
    add(reload, request_.pin, "代码里翻转的引脚（默认 P1.0）", "P1.0");
    reload->footer(std::string("\n") +
                   "每种计数方式给出输出频率刚好不高于和刚好不低于想要频率的两个定时器值，\n"
                   "以及各自的输出频率和误差（输出与想要频率之差占想要频率的百分比）；\n"
                   "两者相同（误差在窗口的容差 1e-7 KHz 以内）时只给一行。定时器可以装入\n"
                   "任何值，所以这里考虑每一个值（16位也是，不像窗口的表每 15 个列一个）。\n"
                   "--interval 1ms 与 --output 0.5 是同一个问题：输出每个周期溢出两次。\n\n" +
                   kModes +
                   "代码保持它所说的周期，一个机器周期也不差：8位方式由硬件自动重装；16位和13位\n"
                   "方式的中断程序停表几个周期，把初值加上这几个周期加到溢出后已经接着计的数上，\n"
                   "所以进入中断的延迟不会让周期变长。想要的输出低于8位方式最低的输出时，另给\n"
                   "一行“软件分频”：硬件自动重装，中断里每 k 次溢出翻转一次引脚，取误差最小、\n"
                   "误差相同时中断占用最少的定时器值和 k。两次溢出间隔太短、中断程序来不及时\n"
                   "不给代码：--code 时在标准错误上说明原因和替代办法，退出码 2。\n"
                   "不给 --mode 时只给最合适的一种方式的代码（误差最小；误差相同时中断最少），\n"
                   "并说明其他方式的代码怎样得到。想要的输出超出一种方式能达到的范围时，\n"
                   "结果行下面说明，并指出能达到的方式或软件分频。\n"
                   "\n例：quenzar-cli reload --crystal 12 --output 0.5 --mode 1 --code keil\n"
                   "    quenzar-cli reload --crystal 24 --interval 1ms --mode 1 --code sdcc\n" +
                   kOutput + kExitCodes);
    addOutputOptions(reload);
  }

  void addDelay() {
    CLI::App* delay = addCommand(
        "delay", "软件延时：给出晶振和时间，求正好那么多机器周期的 DJNZ 循环，可生成 C 代码", Command::delay);
    add(delay, request_.crystal, "晶振（必需）", "MHz");
    add(delay, request_.time, "延时（必需），带单位 us、ms 或 s", "1ms");
    addClocks(delay);
    add(delay, request_.code, "同时给出延时程序的 C 代码：keil（C51）或 sdcc", "keil|sdcc");
    delay->footer(std::string("\n") +
                  "延时取最接近想要时间的整数个机器周期，从调用（LCALL）到返回（RET）为止，\n"
                  "一个周期也不差：最多三层 DJNZ 循环（R7、R6、R5，每层 1 到 256 次），\n"
                  "余下的周期用一个尾循环（R4）和 NOP 补足。结果行给出周期数、实际延时、误差、\n"
                  "各层次数和周期的算式。代码用汇编写（SDCC 的内嵌汇编、Keil 的 #pragma asm），\n"
                  "编译器改变不了它的周期；其间的中断会让延时变长。一个程序最多 800 万个\n"
                  "机器周期，更长的延时请多调用几次。\n"
                  "\n例：quenzar-cli delay --crystal 12 --time 1ms --code sdcc\n"
                  "    quenzar-cli delay --crystal 11.0592 --time 2s\n" +
                  kOutput + kExitCodes);
    addOutputOptions(delay);
  }

  void addBaud() {
    CLI::App* baud = addCommand("baud", "串口波特率：定时器1 或定时器2 的重装值、实际波特率、误差和是否可用；或寻找晶振",
                                Command::baud);
    // That --crystal and --start/--end exclude each other is stated in the help only; the parser
    // enforces neither.
    add(baud, request_.crystal, "晶振（与 --start/--end 二选一）", "MHz");
    add(baud, request_.baud, "波特率，可用逗号分开几个（默认 1200 到 115200 的标准波特率）", "9600,19200");
    add(baud, request_.timer, "产生波特率的定时器：1（默认，8位自动重装）或 2（8052 的波特率发生器）", "1|2");
    add(baud, request_.smod, "定时器1 时 PCON 的 SMOD（默认给出较好的一个，两个都可用时都给）", "0|1");
    addClocks(baud);
    add(baud, request_.code, "同时给出初始化串口和发送一个字节的 C 代码（只用于一个波特率）：keil 或 sdcc",
        "keil|sdcc");
    add(baud, request_.start, "寻找晶振：起始晶振", "MHz");
    add(baud, request_.end, "寻找晶振：结束晶振", "MHz");
    add(baud, request_.step, "寻找晶振：步进（默认 0.0001）", "MHz");
    add(baud, request_.error, "寻找晶振：每个波特率允许的误差（默认 2.3）", "%");
    baud->footer(std::string("\n") +
                 "串口方式1（10 位一个字节）。定时器1：波特率 = 晶振 × 2^SMOD / (32 × 每周期时钟数 ×\n"
                 "(256 − TH1))。定时器2：波特率 = 晶振 / (32 × (65536 − RCAP2))（6T 模式是 16）。\n"
                 "可用的标准：接收方在每位中间采样，停止位的采样点在起始沿后 9.5 位，起始沿只能\n"
                 "找准到 1/16 位，所以两端的误差加起来最多 (0.5 − 1/16) / 9.5 = 4.6%；一端最多占\n"
                 "一半，±2.3% 以内为“可用”。给 --start 和 --end 时逐个晶振（像窗口一样按步进）\n"
                 "列出每个波特率都在误差以内的晶振。\n"
                 "\n例：quenzar-cli baud --crystal 11.0592\n"
                 "    quenzar-cli baud --crystal 11.0592 --baud 9600 --code sdcc\n"
                 "    quenzar-cli baud --start 1 --end 40 --step 0.0001 --baud 9600,115200 --timer 2 --error 0.5\n" +
                 kOutput + kExitCodes);
    addOutputOptions(baud);
  }

  void addTimer2() {
    CLI::App* timer2 = addCommand(
        "timer2", "8052 的定时器2：16位自动重装的定时中断，或 P1.0 上的时钟输出；求 RCAP2，可生成 C 代码",
        Command::timer2);
    add(timer2, request_.crystal, "晶振（必需）", "MHz");
    add(timer2, request_.output, "想要的输出频率（与 --interval 二选一）", "KHz");
    add(timer2, request_.interval, "想要的溢出间隔（与 --output 二选一），带单位 us、ms 或 s", "1ms");
    add(timer2, request_.use, "tick（默认）：定时中断里翻转引脚；clock：P1.0 的时钟输出，不用中断", "tick|clock");
    addClocks(timer2);
    add(timer2, request_.code, "同时给出设置定时器2 的 C 代码：keil（C51）或 sdcc", "keil|sdcc");
    add(timer2, request_.pin, "tick 时代码里翻转的引脚（默认 P1.0）", "P1.0");
    timer2->footer(std::string("\n") +
                   "tick：定时器2 16位自动重装（RCAP2H:RCAP2L），硬件重装，周期准确；输出频率与窗口的\n"
                   "表同样计算（模 65536）。clock：输出 = 晶振 / (4 × (65536 − RCAP2))（6T 模式是 2），\n"
                   "方波，没有中断也没有抖动；8051 模拟器不模拟时钟输出，代码的寄存器按公式核对。\n"
                   "\n例：quenzar-cli timer2 --crystal 12 --interval 1ms --code sdcc\n"
                   "    quenzar-cli timer2 --crystal 11.0592 --output 38 --use clock\n" +
                   kOutput + kExitCodes);
    addOutputOptions(timer2);
  }

  CliRequest& request_;
  // Built from the program description before the constructor body sets its name, flags, labels
  // and commands.
  CLI::App app_{kProgramDescription};
  CLI::Option* version_ = nullptr;
  // Written by the --version flag, but parse reads the option's count instead.
  bool showVersion_ = false;
  // Filled by addCommand and read by parse to map the chosen App to its Command.
  std::vector<std::pair<CLI::App*, Command>> commands_;
  std::vector<Bound> bound_;
};

}  // namespace

// A fresh Parser and command tree for each call. request is filled in place, so it may be partly
// written when the outcome is help, version or error.
ParseOutcome parseCommandLine(const std::vector<std::string>& args, CliRequest& request) {
  Parser parser(request);
  return parser.parse(args);
}

}  // namespace quenzar::cli
