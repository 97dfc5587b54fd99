#pragma once
// What the command line asks for, as typed: option values stay texts until
// they are known to be numbers, and then the window's own parseNumber
// converts them, in the handlers or in the checks.

#include <string>

namespace quenzar::cli {

enum class Command { search, table, band, reload, delay, baud, timer2 };
enum class OutputFormat { text, csv, json };
enum class OutputEncoding { terminal, gbk, utf8 };  // terminal: not asked for

// One option: its name for messages, its text (UTF-8) and whether it was
// given at all.
struct OptionValue {
  explicit OptionValue(const char* optionName) : name(optionName) {}
  const char* name;
  std::string text;
  bool given = false;
};

struct CliRequest {
  Command command = Command::search;

  // search and band: the window's boxes of the crystal search
  OptionValue start{"--start"}, end{"--end"}, step{"--step"};
  OptionValue upper{"--upper"}, lower{"--lower"};
  OptionValue centre{"--centre"}, error{"--error"};
  // table and reload
  OptionValue crystal{"--crystal"}, mode{"--mode"};
  // reload
  OptionValue output{"--output"}, interval{"--interval"}, clocks{"--clocks"}, code{"--code"}, pin{"--pin"};

  // delay (with --crystal, --clocks and --code)
  OptionValue time{"--time"};
  // baud (with --crystal or --start, --end, --step and --error, --clocks and --code)
  OptionValue baud{"--baud"}, timer{"--timer"}, smod{"--smod"};
  // timer2 (with --crystal, --output or --interval, --clocks, --code and --pin)
  OptionValue use{"--use"};

  // every command
  OptionValue format{"--format"}, encoding{"--encoding"}, outputFile{"-o"};
};

// The checked meaning of the output options.
struct OutputChoice {
  OutputFormat format = OutputFormat::text;
  OutputEncoding encoding = OutputEncoding::terminal;
};

}  // namespace quenzar::cli
